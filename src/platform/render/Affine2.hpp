#pragma once
// A two-dimensional affine map: p' = (a·x + b·y + tx, c·x + d·y + ty).
// Drawing chains these from a shape's own space through the entity's pose
// and the camera to the canvas; a flat shape facing the camera stays affine
// under perspective, so one map per shape is exact.
#include "platform/math/Math.hpp"

namespace engine {

struct Affine2 {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 rotation(float degrees);

    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    Vec2 applyLinear(Vec2 v) const { return {a * v.x + b * v.y, c * v.x + d * v.y}; }
    // This map first, then `next`.
    Affine2 then(const Affine2& next) const;
    Affine2 inverse() const;
    // How much the map scales lengths on average (the root of |det|).
    float scaleFactor() const;
};

}  // namespace engine
