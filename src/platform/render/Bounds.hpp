#pragma once
// An axis-aligned box in world space, as a centre and half-sizes.
#include "platform/math/Math.hpp"

namespace engine {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size along each axis

    static Bounds fromMinMax(Vec3 min, Vec3 max);
    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    bool contains(Vec3 p) const;
    // Grows to hold the point or the other box.
    void encapsulate(Vec3 p);
    void encapsulate(const Bounds& other);
};

}  // namespace engine
