/*
 * Builds, chains and inverts the affine maps that carry points between drawing spaces.
 */
#include "platform/render/Affine2.hpp"

#include <cmath>

namespace engine {

Affine2 Affine2::rotation(float degrees) {
    const float rad = degrees * 3.14159265358979323846f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    return {cs, -sn, sn, cs, 0, 0};
}

Affine2 Affine2::then(const Affine2& n) const {
    // The translation goes through `n` too: a shift of (1, 0) followed by scale 2 ends as a shift
    // of (2, 0).
    return {n.a * a + n.b * c, n.a * b + n.b * d,
            n.c * a + n.d * c, n.c * b + n.d * d,
            n.a * tx + n.b * ty + n.tx, n.c * tx + n.d * ty + n.ty};
}

Affine2 Affine2::inverse() const {
    const float det = a * d - b * c;
    // A map that flattens the plane has no inverse; the identity is returned instead.
    if (det == 0) return {};
    const float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ib * ty), -(ic * tx + id * ty)};
}

float Affine2::scaleFactor() const { return std::sqrt(std::fabs(a * d - b * c)); }

}  // namespace engine
