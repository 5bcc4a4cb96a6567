/*
 * Converts boxes between corner and centre form, tests points against them and grows them.
 */
#include "platform/render/Bounds.hpp"

#include <algorithm>

namespace engine {

Bounds Bounds::fromMinMax(Vec3 lo, Vec3 hi) { return {(lo + hi) * 0.5f, (hi - lo) * 0.5f}; }

bool Bounds::contains(Vec3 p) const {
    const Vec3 lo = min(), hi = max();
    // Points on the faces count as inside.
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::encapsulate(Vec3 p) {
    const Vec3 lo = min(), hi = max();
    *this = fromMinMax({std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)},
                       {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)});
}

void Bounds::encapsulate(const Bounds& other) {
    // Two opposite corners are enough, since each axis is widened separately.
    encapsulate(other.min());
    encapsulate(other.max());
}

}  // namespace engine
