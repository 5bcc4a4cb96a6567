/*
 * Collects shapes as one shared vertex and index list, cut into batches that each have a single
 * texture, blend mode and clip. A shape first calls useBatch, then appends its vertices and
 * finally its triangles, whose indices count from the start of the whole vertex list. Convex fills
 * in a plain colour also get a fringe, a thin border fading to transparent that smooths their
 * edges. The calls' order is the order of the indices, and batches are never sorted.
 */
#include "platform/render/DrawList.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/ColorMath.hpp"
#include "platform/render/Polygon.hpp"

namespace engine {

namespace {

Vec2 normalized(Vec2 v) {
    const float len = v.length();
    // A vector too short to have a direction gives zero, which addFringe and line test for.
    return len > 1e-12f ? v / len : Vec2{};
}

// Consecutive points closer than this are one point for the soft edge.
constexpr float kSamePoint = 1e-4f;

}  // namespace

void DrawList::clear() {
    vertices_.clear();
    indices_.clear();
    batches_.clear();
    clips_.clear();
    blend_ = BlendMode::Alpha;
}

// A nested clip is cut to the one around it. An entry is pushed in either case, so each push pairs
// with one pop.
void DrawList::pushClip(const Rect& rect) { clips_.push_back(clips_.empty() ? rect : clips_.back().intersect(rect)); }

void DrawList::popClip() {
    if (!clips_.empty()) clips_.pop_back();
}

// Continues the last batch if its state matches, otherwise opens one at the current end of the
// indices. Only the last is compared: drawing with textures A, B, A makes three batches, which
// keeps the drawing order.
void DrawList::useBatch(TextureId texture) {
    const bool clipped = !clips_.empty();
    const Rect clip = clipped ? clips_.back() : Rect{};
    if (!batches_.empty()) {
        const DrawBatch& last = batches_.back();
        if (last.texture == texture && last.blend == blend_ && last.clipped == clipped && (!clipped || last.clip == clip))
            return;
    }
    DrawBatch b;
    b.texture = texture;
    b.blend = blend_;
    b.clipped = clipped;
    b.clip = clip;
    b.firstIndex = static_cast<uint32_t>(indices_.size());
    batches_.push_back(b);
}

int DrawList::addVertex(Vec2 position, Color color, Vec2 uv) {
    vertices_.push_back({position, color, uv});
    return static_cast<int>(vertices_.size()) - 1;
}

void DrawList::addIndex(int i) {
    indices_.push_back(i);
    // Counts toward the last batch, so useBatch must have run before the first index is added.
    ++batches_.back().indexCount;
}

void DrawList::addTriangle(int a, int b, int c) {
    addIndex(a);
    addIndex(b);
    addIndex(c);
}

// Dividing by the pixel size gives the radius in pixels: radius 2 at pixel size 0.01 asks for the
// segments of a 200 pixel circle.
int DrawList::segmentsFor(float radius) const { return polygon::circleSegments(std::fabs(radius) / pixelSize_); }

// ---- shapes ---------------------------------------------------------------------

void DrawList::fillRect(const Rect& r, Color color) {
    const Vec2 pts[4] = {{r.x, r.y}, {r.right(), r.y}, {r.right(), r.top()}, {r.x, r.top()}};
    fillConvex(pts, color);
}

void DrawList::fillRoundedRect(const Rect& r, float radius, Color color) {
    scratch_.clear();
    // A quarter of a full circle's segments goes to each corner, with at least 2 to keep small
    // corners round.
    polygon::roundedRect(r.center(), {r.w, r.h}, radius, std::max(2, segmentsFor(radius) / 4), scratch_);
    fillConvex(scratch_, color);
}

void DrawList::fillCircle(Vec2 centre, float radius, Color color) { fillEllipse(centre, {radius, radius}, color); }

void DrawList::fillEllipse(Vec2 centre, Vec2 radii, Color color) {
    scratch_.clear();
    polygon::ellipse(centre, radii, segmentsFor(std::max(radii.x, radii.y)), scratch_);
    fillConvex(scratch_, color);
}

void DrawList::fillPolygon(std::span<const Vec2> points, Color color) {
    if (points.size() < 3) return;
    if (polygon::isConvex(points)) return fillConvex(points, color);
    std::vector<int> tris;
    // The triangulation's indices count from the outline's first point, so `first` is added to
    // each below.
    polygon::triangulate(points, tris);
    useBatch(kNoTexture);
    const int first = static_cast<int>(vertices_.size());
    for (Vec2 p : points) addVertex(p, color);
    for (int i : tris) addIndex(first + i);
}

void DrawList::fillConvex(std::span<const Vec2> points, Color color) {
    if (points.size() < 3 || color.a <= 0) return;
    useBatch(kNoTexture);
    const int first = static_cast<int>(vertices_.size());
    for (Vec2 p : points) addVertex(p, color);
    // A fan around the first point: four points give the triangles 0 1 2 and 0 2 3. This covers
    // the shape only if it is convex.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) addTriangle(first, first + i, first + i + 1);
    addFringe(first, points, color);
}

// Vertices bring their own colours here, and no fringe is added.
void DrawList::fillConvex(std::span<const DrawVertex> vertices, TextureId texture) {
    if (vertices.size() < 3) return;
    useBatch(texture);
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) addTriangle(first, first + i, first + i + 1);
}

// Draws the fringe alone, without filling. The outline's own points are still added, as the
// fringe's inner ring.
void DrawList::softEdge(std::span<const Vec2> points, Color color) {
    if (points.size() < 3 || color.a <= 0) return;
    useBatch(kNoTexture);
    const int first = static_cast<int>(vertices_.size());
    for (Vec2 p : points) addVertex(p, color);
    addFringe(first, points, color);
}

// Expects the outline's vertices to be stored already, in order, from `first` on. It adds a
// second, transparent ring one pixel size further out and joins the two with a pair of triangles
// per edge.
void DrawList::addFringe(int first, std::span<const Vec2> points, Color color) {
    const int n = static_cast<int>(points.size());
    // The sign of the area tells the winding, so the normals point outward for either direction of
    // the outline.
    const float outward = polygon::signedArea(points) >= 0 ? 1.0f : -1.0f;
    auto edgeNormal = [&](int i) {
        const Vec2 d = normalized(points[static_cast<size_t>((i + 1) % n)] - points[static_cast<size_t>(i)]);
        return Vec2{d.y, -d.x} * outward;
    };
    const Color clear = withAlpha(color, 0);
    const int outer = static_cast<int>(vertices_.size());
    for (int i = 0; i < n; ++i) {
        Vec2 before = edgeNormal((i + n - 1) % n), after = edgeNormal(i);
        // If both neighbouring edges have no length, both normals stay zero and the point is not
        // moved.
        if (before == Vec2{}) before = after;  // a repeated point: take the next edge's normal
        if (after == Vec2{}) after = before;
        const Vec2 sum = before + after;
        const float len2 = std::max(sum.dot(sum), 0.45f);  // limits the miter on sharp corners
        // Scaling the sum by 2 / len2 moves both edges out by exactly one pixel size. At a square
        // corner the normals (0, -1) and (-1, 0) sum to (-1, -1) with len2 2, so the corner moves
        // by one pixel size on each axis. The floor of 0.45 caps the move at about three pixel
        // sizes.
        addVertex(points[static_cast<size_t>(i)] + sum * (2.0f / len2) * pixelSize_, clear);
    }
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        if ((points[static_cast<size_t>(j)] - points[static_cast<size_t>(i)]).length() < kSamePoint) continue;
        addTriangle(first + i, first + j, outer + j);
        addTriangle(first + i, outer + j, outer + i);
    }
}

void DrawList::fillRing(std::span<const Vec2> outer, std::span<const Vec2> inner, Color color) {
    // The outlines are joined point by point, so they need equal counts and matching order.
    if (outer.size() != inner.size() || outer.size() < 3 || color.a <= 0) return;
    useBatch(kNoTexture);
    const int n = static_cast<int>(outer.size());
    const int o = static_cast<int>(vertices_.size());
    for (Vec2 p : outer) addVertex(p, color);
    const int in = static_cast<int>(vertices_.size());
    for (Vec2 p : inner) addVertex(p, color);
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        addTriangle(o + i, o + j, in + j);
        addTriangle(o + i, in + j, in + i);
    }
    // Only the outer outline gets a fringe.
    addFringe(o, outer, color);
}

void DrawList::line(Vec2 a, Vec2 b, float width, Color color) {
    const Vec2 side = [&] {
        const Vec2 d = normalized(b - a);
        // Thin lines are widened to one pixel size. From (0, 0) to (10, 0) with width 2, `side` is
        // (0, 1) and the quad spans y from -1 to 1.
        return Vec2{-d.y, d.x} * (std::max(width, pixelSize_) * 0.5f);
    }();
    // With both ends at the same point there is no direction, and nothing is drawn.
    if (side == Vec2{}) return;
    const Vec2 pts[4] = {a - side, b - side, b + side, a + side};
    fillConvex(pts, color);
}

void DrawList::polyline(std::span<const Vec2> points, float width, Color color, bool closed) {
    const size_t n = points.size();
    if (n < 2) return;
    const size_t segments = closed ? n : n - 1;
    // The modulo matters only for a closed line, whose last segment returns to point 0.
    for (size_t i = 0; i < segments; ++i) line(points[i], points[(i + 1) % n], width, color);
    // Round joints, so that bends do not show notches.
    const size_t firstJoint = closed ? 0 : 1, lastJoint = closed ? n : n - 1;
    // Lines up to two pixel sizes wide skip the joints. An open line has none at its ends.
    // fillCircle rewrites scratch_, so `points` must not refer to that buffer.
    if (width > 2 * pixelSize_)
        for (size_t i = firstJoint; i < lastJoint; ++i) fillCircle(points[i], width * 0.5f, color);
}

void DrawList::verticalGradient(const Rect& r, Color top, Color bottom) {
    const DrawVertex v[4] = {{{r.x, r.y}, bottom, {}}, {{r.right(), r.y}, bottom, {}},
                             {{r.right(), r.top()}, top, {}}, {{r.x, r.top()}, top, {}}};
    fillConvex(v, kNoTexture);
}

void DrawList::radialGradient(Vec2 centre, Vec2 radii, Color inner, Color outer) {
    scratch_.clear();
    polygon::ellipse(centre, radii, segmentsFor(std::max(radii.x, radii.y)), scratch_);
    useBatch(kNoTexture);
    // The centre is a vertex of its own, so the colour runs from `inner` there to `outer` on the
    // rim. The modulo closes the fan with a triangle from the last rim point to the first.
    const int hub = addVertex(centre, inner);
    const int first = static_cast<int>(vertices_.size());
    const int n = static_cast<int>(scratch_.size());
    for (Vec2 p : scratch_) addVertex(p, outer);
    for (int i = 0; i < n; ++i) addTriangle(hub, first + i, first + (i + 1) % n);
}

void DrawList::texturedQuad(const std::array<Vec2, 4>& c, TextureId texture, Color tint, UvRect uv) {
    // Corners 0 and 1 take v1, corners 2 and 3 take v0; passing them in another order turns or
    // mirrors the picture.
    const DrawVertex v[4] = {{c[0], tint, {uv.u0, uv.v1}}, {c[1], tint, {uv.u1, uv.v1}},
                             {c[2], tint, {uv.u1, uv.v0}}, {c[3], tint, {uv.u0, uv.v0}}};
    fillConvex(v, texture);
}

void DrawList::triangles(std::span<const DrawVertex> vertices, std::span<const int> indices, TextureId texture) {
    if (vertices.empty() || indices.size() < 3) return;
    // All indices are checked before anything is appended, so a rejected mesh leaves the list as
    // it was.
    for (int i : indices)
        if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return;  // a broken mesh draws nothing
    useBatch(texture);
    const int first = static_cast<int>(vertices_.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // One or two leftover indices are ignored: 7 indices draw two triangles.
    for (size_t k = 0; k + 2 < indices.size(); k += 3)
        addTriangle(first + indices[k], first + indices[k + 1], first + indices[k + 2]);
}

}  // namespace engine
