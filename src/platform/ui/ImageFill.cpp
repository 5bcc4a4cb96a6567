/*
 * Cuts a convex outline down to the part a fill amount shows and writes that polygon into the
 * caller's vector. A bar is a single half-plane clip; a pie is assembled from the centre, the
 * points where its two edge rays leave the outline, and the corners swept between them. `out` is
 * cleared before the outline is read, so the outline must not be a view of that same vector.
 */
#include "platform/ui/ImageFill.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

namespace engine::fill {

namespace {

constexpr float kPi = 3.14159265358979323846f;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Where the ray from `from` along `dir` leaves a convex polygon around it.
std::optional<Vec2> exitPoint(std::span<const Vec2> polygon, Vec2 from, Vec2 dir) {
    std::optional<Vec2> best;
    float bestT = 0;
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        const Vec2 edge = b - a;
        const float denom = cross(dir, edge);
        if (std::fabs(denom) < 1e-9f) continue;
        const float t = cross(a - from, edge) / denom;
        const float u = cross(a - from, dir) / denom;
        // The slack on u keeps a ray through a corner from slipping between its two edges by
        // rounding; t <= 0 drops crossings behind the start.
        if (t <= 0 || u < -1e-5f || u > 1 + 1e-5f) continue;
        if (!best || t < bestT) {
            bestT = t;
            best = from + dir * t;
        }
    }
    return best;
}

// The angle from the start direction to `v`, in the sweep's sense, in [0, 2 pi).
float sweepAngle(Vec2 v, float start, bool clockwise) {
    float a = std::atan2(v.y, v.x) - start;
    if (clockwise) a = -a;
    a = std::fmod(a, 2 * kPi);
    // fmod keeps the sign, so negative angles are lifted by a turn: with start at 90 degrees, a
    // corner at 0 gives 270 counter-clockwise and 90 clockwise.
    return a < 0 ? a + 2 * kPi : a;
}

}  // namespace

void clipConvex(std::span<const Vec2> polygon, Vec2 normal, float limit, std::vector<Vec2>& out) {
    out.clear();
    const size_t n = polygon.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2 a = polygon[i], b = polygon[(i + 1) % n];
        const float da = normal.dot(a) - limit, db = normal.dot(b) - limit;
        if (da <= 0) out.push_back(a);
        // A corner exactly on the limit was kept above and is no crossing, so it is not added
        // twice. With da = -1 and db = 3 the cut lies a quarter of the way from a to b.
        if ((da < 0 && db > 0) || (da > 0 && db < 0)) out.push_back(a + (b - a) * (da / (da - db)));
    }
    if (out.size() < 3) out.clear();
}

void linear(std::span<const Vec2> outline, const Rect& rect, bool vertical, bool fromEnd, float amount,
            std::vector<Vec2>& out) {
    amount = std::clamp(amount, 0.0f, 1.0f);
    const float start = vertical ? rect.y : rect.x;
    const float length = vertical ? rect.h : rect.w;
    const Vec2 axis = vertical ? Vec2{0, 1} : Vec2{1, 0};
    if (!fromEnd) clipConvex(outline, axis, start + length * amount, out);
    else clipConvex(outline, -axis, -(start + length * (1 - amount)), out);
}

void radial(std::span<const Vec2> outline, Vec2 centre, float startDegrees, bool clockwise, float amount,
            std::vector<Vec2>& out) {
    out.clear();
    amount = std::clamp(amount, 0.0f, 1.0f);
    if (amount <= 0 || outline.size() < 3) return;
    // At a full turn both edge rays coincide, so the outline itself is the answer, with no centre
    // point.
    if (amount >= 1) {
        out.assign(outline.begin(), outline.end());
        return;
    }
    const float start = startDegrees * kPi / 180.0f;
    const float sweep = amount * 2 * kPi;
    const float end = start + (clockwise ? -sweep : sweep);
    const auto first = exitPoint(outline, centre, {std::cos(start), std::sin(start)});
    const auto last = exitPoint(outline, centre, {std::cos(end), std::sin(end)});
    if (!first || !last) return;

    std::vector<std::pair<float, Vec2>> inside;
    for (Vec2 p : outline) {
        const float a = sweepAngle(p - centre, start, clockwise);
        // Corners on an edge ray are left out, as `first` and `last` already stand there.
        if (a > 1e-5f && a < sweep - 1e-5f) inside.emplace_back(a, p);
    }
    std::sort(inside.begin(), inside.end(), [](const auto& x, const auto& y) { return x.first < y.first; });
    out.push_back(centre);
    out.push_back(*first);
    for (const auto& [a, p] : inside) out.push_back(p);
    out.push_back(*last);
    // A clockwise sweep gathers its points clockwise; reversing all but the centre makes the
    // result counter-clockwise again.
    if (clockwise) std::reverse(out.begin() + 1, out.end());
}

}  // namespace engine::fill
