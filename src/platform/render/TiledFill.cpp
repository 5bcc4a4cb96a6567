/*
 * Fills a convex shape with a repeating texture by cutting it into one piece for each copy.
 * `fillTiled` finds which whole copies the uvs span, clips the shape to each with four calls of
 * `clip`, and moves the piece's uvs into 0 to 1 before drawing it. The soft edge goes on last,
 * around the whole outline.
 */
#include "platform/render/TiledFill.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {

namespace {

struct Corner {
    Vec2 position;
    Vec2 uv;
};

// More copies than this across one shape are drawn as the mean colour.
constexpr int kMaxPieces = 4096;

Corner between(const Corner& a, const Corner& b, float t) {
    return {a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t};
}

// Keeps the part of `poly` where uv[axis] * side >= limit * side.
void clip(std::vector<Corner>& poly, int axis, float limit, float side, std::vector<Corner>& out) {
    out.clear();
    const size_t n = poly.size();
    auto inside = [&](const Corner& c) { return ((axis == 0 ? c.uv.x : c.uv.y) - limit) * side >= 0; };
    auto coord = [&](const Corner& c) { return axis == 0 ? c.uv.x : c.uv.y; };
    for (size_t i = 0; i < n; ++i) {
        const Corner& a = poly[i];
        const Corner& b = poly[(i + 1) % n];
        const bool ina = inside(a), inb = inside(b);
        if (ina) out.push_back(a);
        // The sides differ, so the divisor is not zero. From u = 0.5 to u = 2.5 with the limit at
        // 1, t = 0.5 / 2 = 0.25.
        if (ina != inb) out.push_back(between(a, b, (limit - coord(a)) / (coord(b) - coord(a))));
    }
    // The result goes back into `poly`; `out` keeps the old storage for the next cut.
    poly.swap(out);
}

}  // namespace

void fillTiled(DrawList& list, std::span<const Vec2> points, std::span<const Vec2> uvs, TextureId texture,
               Color tint, Color edge) {
    if (points.size() < 3 || points.size() != uvs.size()) return;
    float u0 = uvs[0].x, u1 = u0, v0 = uvs[0].y, v1 = v0;
    for (Vec2 uv : uvs) {
        u0 = std::min(u0, uv.x), u1 = std::max(u1, uv.x);
        v0 = std::min(v0, uv.y), v1 = std::max(v1, uv.y);
    }
    // Rounded outwards to whole copies: u from -0.5 to 2.2 gives k from -1 up to 3, four columns.
    const int k0 = static_cast<int>(std::floor(u0)), k1 = static_cast<int>(std::ceil(u1));
    const int m0 = static_cast<int>(std::floor(v0)), m1 = static_cast<int>(std::ceil(v1));
    if (static_cast<long>(k1 - k0) * (m1 - m0) > kMaxPieces) return list.fillConvex(points, edge);

    // Neighbouring pieces overlap by about a pixel, so that no seam shows
    // between them where the rasteriser leaves the shared edge to neither.
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    for (Vec2 p : points) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    const float extent = std::max({x1 - x0, y1 - y0, 1e-6f});
    // One pixel measured in texture copies, along the longer side: 4 copies over 200 pixels give 4
    // / 200 = 0.02.
    const float du = list.pixelSize() * (u1 - u0) / extent, dv = list.pixelSize() * (v1 - v0) / extent;

    std::vector<Corner> whole, piece, scratch;
    for (size_t i = 0; i < points.size(); ++i) whole.push_back({points[i], uvs[i]});
    std::vector<DrawVertex> vertices;
    for (int m = m0; m < m1; ++m)
        for (int k = k0; k < k1; ++k) {
            piece = whole;
            clip(piece, 0, static_cast<float>(k) - du, 1, scratch);
            clip(piece, 0, static_cast<float>(k + 1) + du, -1, scratch);
            clip(piece, 1, static_cast<float>(m) - dv, 1, scratch);
            clip(piece, 1, static_cast<float>(m + 1) + dv, -1, scratch);
            if (piece.size() < 3) continue;
            vertices.clear();
            for (const Corner& c : piece) {
                // The overlap reaches slightly past this copy; clamping holds it at the border
                // instead of leaving the texture.
                const float u = std::clamp(c.uv.x - static_cast<float>(k), 0.0f, 1.0f);
                const float v = std::clamp(c.uv.y - static_cast<float>(m), 0.0f, 1.0f);
                vertices.push_back({c.position, tint, {u, 1 - v}});
            }
            list.fillConvex(vertices, texture);
        }
    list.softEdge(points, edge);
}

}  // namespace engine
