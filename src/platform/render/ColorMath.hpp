#pragma once
// Small colour arithmetic shared by drawing, particles and animation.
#include <algorithm>

#include "platform/math/Math.hpp"

namespace engine {

inline Color lerpColor(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

// Component-wise product: a tint applied to a colour.
inline Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

inline Color withAlpha(Color c, float a) { return {c.r, c.g, c.b, a}; }

// Lighter (factor > 1) or darker (< 1), alpha kept; clamped to [0, 1].
inline Color shade(Color c, float factor) {
    auto f = [factor](float v) { return std::clamp(v * factor, 0.0f, 1.0f); };
    return {f(c.r), f(c.g), f(c.b), c.a};
}

}  // namespace engine
