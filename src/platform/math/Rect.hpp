#pragma once
// An axis-aligned rectangle on the screen canvas. Like every screen position
// in the engine, (x, y) is the bottom-left corner and y grows upward.
#include "platform/math/Math.hpp"

namespace engine {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;

    constexpr float left() const { return x; }
    constexpr float right() const { return x + w; }
    constexpr float bottom() const { return y; }
    constexpr float top() const { return y + h; }
    constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
    constexpr bool contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    constexpr bool empty() const { return w <= 0 || h <= 0; }
    constexpr bool operator==(const Rect&) const = default;

    // The common part of two rectangles (empty when they do not meet).
    constexpr Rect intersect(const Rect& o) const {
        const float l = x > o.x ? x : o.x;
        const float b = y > o.y ? y : o.y;
        const float r = right() < o.right() ? right() : o.right();
        const float t = top() < o.top() ? top() : o.top();
        return {l, b, r > l ? r - l : 0, t > b ? t - b : 0};
    }
};

}  // namespace engine
