/*
 * Appends shape outlines to the caller's list, without clearing it, and works out area, convexity
 * and triangles for point rings whose last point joins the first. Triangulation takes the winding
 * from the signed area first, because its corner and containment tests hold only for
 * counter-clockwise corners.
 */
#include "platform/render/Polygon.hpp"

#include <algorithm>
#include <cmath>

namespace engine::polygon {

namespace {

constexpr float kPi = 3.14159265358979323846f;

float cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

// Needs a, b, c counter-clockwise. A point on an edge counts as inside.
bool insideTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return cross(a, b, p) >= 0 && cross(b, c, p) >= 0 && cross(c, a, p) >= 0;
}

}  // namespace

void rect(Vec2 c, Vec2 size, std::vector<Vec2>& out) {
    const Vec2 h = size * 0.5f;
    out.insert(out.end(), {{c.x - h.x, c.y - h.y}, {c.x + h.x, c.y - h.y}, {c.x + h.x, c.y + h.y}, {c.x - h.x, c.y + h.y}});
}

void roundedRect(Vec2 c, Vec2 size, float radius, int segments, std::vector<Vec2>& out) {
    const Vec2 h{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
    // At most half the shorter side, so `inner` cannot go negative: a 4 by 2 box with radius 3
    // gets radius 1.
    radius = std::clamp(radius, 0.0f, std::min(h.x, h.y));
    if (radius <= 0 || segments < 1) return rect(c, size, out);
    const Vec2 inner{h.x - radius, h.y - radius};
    const Vec2 corners[4] = {{inner.x, -inner.y}, {inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}};
    for (int k = 0; k < 4; ++k) {
        // Arcs start at -90, 0, 90 and 180 degrees, lower right corner first. Both ends of each
        // are included, giving 4 * (segments + 1) points, and the straight sides are the gaps
        // between arcs.
        const float start = -kPi * 0.5f + static_cast<float>(k) * kPi * 0.5f;
        for (int i = 0; i <= segments; ++i) {
            const float a = start + static_cast<float>(i) * (kPi * 0.5f) / static_cast<float>(segments);
            out.push_back(c + corners[k] + Vec2{std::cos(a), std::sin(a)} * radius);
        }
    }
}

void ellipse(Vec2 c, Vec2 radii, int segments, std::vector<Vec2>& out) {
    segments = std::max(segments, 3);
    for (int i = 0; i < segments; ++i) {
        const float a = static_cast<float>(i) * 2 * kPi / static_cast<float>(segments);
        out.push_back({c.x + std::cos(a) * radii.x, c.y + std::sin(a) * radii.y});
    }
}

float signedArea(std::span<const Vec2> p) {
    float area = 0;
    for (size_t i = 0, n = p.size(); i < n; ++i) {
        // The wrap to point 0 closes the ring; fewer than three points sum to 0.
        const Vec2 a = p[i], b = p[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
    }
    return area * 0.5f;
}

bool isConvex(std::span<const Vec2> p) {
    const size_t n = p.size();
    if (n < 3) return false;
    int sign = 0;
    for (size_t i = 0; i < n; ++i) {
        const float z = cross(p[i], p[(i + 1) % n], p[(i + 2) % n]);
        // A corner on a straight line says nothing about the turning direction; if all are like
        // that, `sign` stays 0 and the answer is false.
        if (std::fabs(z) < 1e-9f) continue;
        const int s = z > 0 ? 1 : -1;
        if (sign != 0 && s != sign) return false;
        sign = s;
    }
    return sign != 0;
}

void triangulate(std::span<const Vec2> points, std::vector<int>& indices) {
    std::vector<int> ring(points.size());
    for (size_t i = 0; i < ring.size(); ++i) ring[i] = static_cast<int>(i);
    // Only the indices are reversed, so the triples still refer to the caller's order.
    if (signedArea(points) < 0) std::reverse(ring.begin(), ring.end());
    auto at = [&](int i) { return points[static_cast<size_t>(i)]; };
    size_t guard = ring.size() * ring.size();
    while (ring.size() > 3 && guard-- > 0) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size(); ++i) {
            const int a = ring[(i + ring.size() - 1) % ring.size()], b = ring[i], c = ring[(i + 1) % ring.size()];
            if (cross(at(a), at(b), at(c)) <= 0) continue;  // reflex corner: not an ear
            bool blocked = false;
            for (int other : ring)
                if (other != a && other != b && other != c && insideTriangle(at(other), at(a), at(b), at(c))) {
                    blocked = true;
                    break;
                }
            if (blocked) continue;
            indices.insert(indices.end(), {a, b, c});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            // The neighbours have changed and the indices shifted, so the search starts over.
            break;
        }
        if (!clipped) break;  // not a simple polygon: draw what was found
    }
    // The last three corners need no ear test. A counter-clockwise square gives {3, 0, 1}, then
    // {1, 2, 3}.
    if (ring.size() == 3) indices.insert(indices.end(), {ring[0], ring[1], ring[2]});
}

int circleSegments(float radiusPixels) {
    if (radiusPixels <= 1) return 8;
    // A chord spanning twice `step` sags radius * (1 - cos(step)) from the arc; setting that to
    // 0.25 gives `step`. Radius 100 gives about 0.0707, so 45 segments.
    const float step = std::acos(std::max(-1.0f, 1 - 0.25f / radiusPixels));
    return std::clamp(static_cast<int>(std::ceil(kPi / step)), 8, 128);
}

}  // namespace engine::polygon
