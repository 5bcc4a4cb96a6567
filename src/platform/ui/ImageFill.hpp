#pragma once
// The part of an image's outline that a fill amount shows: a bar filling
// from one side, or a pie sweeping round the centre (a countdown). Outlines
// are convex and counter-clockwise; so are the results, except a pie of more
// than half, which is star-shaped about the centre (its first point).
#include <span>
#include <vector>

#include "platform/math/Math.hpp"
#include "platform/math/Rect.hpp"

namespace engine::fill {

// Keeps the part of a convex polygon where dot(p, normal) <= limit.
void clipConvex(std::span<const Vec2> polygon, Vec2 normal, float limit, std::vector<Vec2>& out);

// A bar: `amount` (0..1) of `rect` from its left (or bottom when vertical),
// or from the other side when `fromEnd`.
void linear(std::span<const Vec2> outline, const Rect& rect, bool vertical, bool fromEnd, float amount,
            std::vector<Vec2>& out);

// A pie about `centre`, starting in the direction `startDegrees`
// (counter-clockwise from +x) and sweeping `amount` of a full turn.
void radial(std::span<const Vec2> outline, Vec2 centre, float startDegrees, bool clockwise, float amount,
            std::vector<Vec2>& out);

}  // namespace engine::fill
