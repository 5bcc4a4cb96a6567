/*
 * Turns a shape's settings into points in entity space, maps them through the pass's transform and
 * hands them to the draw list as polygons, rings, lines or triangles. draw() picks one of four
 * paths; all but the vertical gradient get their points from outline(), which renderedBounds()
 * also uses for shapes other than ellipses. segmentsOnCanvas() makes the fineness of curves follow
 * their size on the canvas. The points are built afresh on each call.
 */
#include "platform/render/ShapeRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/ColorMath.hpp"
#include "platform/render/Polygon.hpp"
#include "platform/render/TiledFill.hpp"

namespace engine {

namespace {

// Keeps the number and order of the points, which the outline band needs to match its two rims.
std::vector<Vec2> toCanvas(const Affine2& map, const std::vector<Vec2>& local) {
    std::vector<Vec2> out;
    out.reserve(local.size());
    for (Vec2 p : local) out.push_back(map.apply(p));
    return out;
}

}  // namespace

void ShapeRenderer::fields(Fields<ShapeRenderer>& f) {
    rendererFields(f);
    // The casts tie scene names to enum values, so reordering the enum does not change what scenes
    // mean. A new shape needs a name here and a case in outline(); without that case draw()'s
    // default path gets no points and draws nothing.
    f.field("shape", &ShapeRenderer::shape,
            {{"rect", static_cast<int>(Shape::rect)},
             {"roundedRect", static_cast<int>(Shape::roundedRect)},
             {"circle", static_cast<int>(Shape::circle)},
             {"polygon", static_cast<int>(Shape::polygon)},
             {"line", static_cast<int>(Shape::line)},
             {"verticalGradient", static_cast<int>(Shape::verticalGradient)},
             {"radialGradient", static_cast<int>(Shape::radialGradient)}});
    f.field("size", &ShapeRenderer::size);
    f.field("offset", &ShapeRenderer::offset);
    f.field("cornerRadius", &ShapeRenderer::cornerRadius);
    f.field("points", &ShapeRenderer::points);
    f.field("lineWidth", &ShapeRenderer::lineWidth);
    f.field("gradientColor", &ShapeRenderer::gradientColor);
    f.field("outlineWidth", &ShapeRenderer::outlineWidth);
    f.field("outlineColor", &ShapeRenderer::outlineColor);
}

// Appends to `out` without clearing it, so callers start with an empty vector. Polygons and lines
// ignore both `segments` and `inset`.
void ShapeRenderer::outline(int segments, float inset, std::vector<Vec2>& out) const {
    // The inset comes off both sides. The floor of 0 lets an oversized one collapse onto the
    // centre instead of turning inside out: width 1 with inset 0.6 gives 0, not -0.2.
    const Vec2 inner{std::max(std::fabs(size.x) - 2 * inset, 0.0f), std::max(std::fabs(size.y) - 2 * inset, 0.0f)};
    switch (shape) {
        case Shape::roundedRect: {
            // The same number of points for every inset, so that outline bands pair up.
            const float r = std::clamp(cornerRadius, 0.0f, std::min(std::fabs(size.x), std::fabs(size.y)) * 0.5f);
            if (r <= 0) {
                polygon::rect(offset, inner, out);
                break;
            }
            // The radius shrinks with the inset: 0.1 less 0.04 leaves 0.06. The upper limit is
            // held at 1e-4 or more because std::clamp is undefined when its bounds cross, as they
            // would once `inner` reaches 0.
            const float innerR = std::clamp(r - inset, 1e-4f, std::max(std::min(inner.x, inner.y) * 0.5f, 1e-4f));
            polygon::roundedRect(offset, inner, innerR, segments, out);
            break;
        }
        case Shape::circle:
        case Shape::radialGradient:
            polygon::ellipse(offset, inner * 0.5f, segments * 4, out);
            break;
        case Shape::polygon:
        case Shape::line:
            for (Vec2 p : points) out.push_back(offset + p);
            break;
        case Shape::rect:
        case Shape::verticalGradient:
            polygon::rect(offset, inner, out);
            break;
    }
}

Bounds ShapeRenderer::renderedBounds() const {
    if (shape == Shape::circle || shape == Shape::radialGradient) {
        // A turned ellipse's box, exactly.
        const Affine2 m = entityToWorld();
        const Vec2 r{std::fabs(size.x) * 0.5f, std::fabs(size.y) * 0.5f};
        const Vec2 c = m.apply(offset);
        // On the rim x varies as m.a * r.x * cos t + m.b * r.y * sin t, which peaks at the hypot
        // of the two factors; y likewise. Radii 1 and 2 turned by 90 degrees give extents 2 and 1.
        const Vec3 extents{std::hypot(m.a * r.x, m.b * r.y), std::hypot(m.c * r.x, m.d * r.y), 0};
        return {{c, depth()}, extents};
    }
    std::vector<Vec2> pts;
    outline(1, 0, pts);
    return boundsOfPoints(pts, shape == Shape::line ? lineWidth * 0.5f : 0);
}

int ShapeRenderer::segmentsOnCanvas(const RenderPass& pass) const {
    const float radius = std::max(std::fabs(size.x), std::fabs(size.y)) * 0.5f * pass.toCanvas.scaleFactor();
    const float corner = std::min(cornerRadius * pass.toCanvas.scaleFactor(), radius);
    const float r = shape == Shape::roundedRect ? corner : radius;
    // The count is for a whole circle, while outline() takes it per quarter: 30 becomes 7, and an
    // ellipse is then asked for with 28. The minimum of 2 keeps tiny curves from flattening to one
    // chord per quarter.
    return std::max(2, pass.list.segmentsFor(r) / 4);
}

void ShapeRenderer::draw(const RenderPass& pass) const {
    switch (shape) {
        case Shape::line: return drawLine(pass);
        case Shape::verticalGradient: return drawVerticalGradient(pass);
        case Shape::radialGradient: return drawRadialGradient(pass);
        default: return drawFilled(pass);
    }
}

void ShapeRenderer::drawFilled(const RenderPass& pass) const {
    const int segments = segmentsOnCanvas(pass);
    std::vector<Vec2> local;
    outline(segments, 0, local);
    // Catches polygons with too few points, and makes reading local[0] below valid.
    if (local.size() < 3) return;
    const std::vector<Vec2> canvas = toCanvas(pass.toCanvas, local);
    const Color tint = pass.look(color);

    const TextureId tex = pass.textures.find(texture);
    // A concave polygon is filled with the plain tint even when its texture is found.
    if (tex != kNoTexture && (shape != Shape::polygon || polygon::isConvex(local))) {
        float x0 = local[0].x, x1 = x0, y0 = local[0].y, y1 = y0;
        for (Vec2 p : local) x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
        const float w = std::max(x1 - x0, 1e-6f), h = std::max(y1 - y0, 1e-6f);
        std::vector<Vec2> uvs;
        uvs.reserve(local.size());
        // Halfway across the box, a scale of 2 and an offset of 0.25 give 0.5 * 2 + 0.25 = 1.25.
        for (Vec2 p : local)
            uvs.push_back({(p.x - x0) / w * textureScale.x + textureOffset.x, (p.y - y0) / h * textureScale.y + textureOffset.y});
        fillTiled(pass.list, canvas, uvs, tex, tint, multiply(tint, pass.textures.meanColor(tex)));
    } else {
        pass.list.fillPolygon(canvas, tint);
    }

    // Drawn after the fill so that it lies on top. Polygons are left out because outline() ignores
    // their inset, so both rims would coincide.
    if (outlineWidth > 0 && outlineColor.a > 0 && shape != Shape::polygon) {
        std::vector<Vec2> inner;
        outline(segments, outlineWidth, inner);
        pass.list.fillRing(canvas, toCanvas(pass.toCanvas, inner), pass.look(outlineColor));
    }
}

void ShapeRenderer::drawLine(const RenderPass& pass) const {
    std::vector<Vec2> local;
    outline(1, 0, local);
    pass.list.polyline(toCanvas(pass.toCanvas, local), lineWidth * pass.toCanvas.scaleFactor(), pass.look(color));
}

void ShapeRenderer::drawVerticalGradient(const RenderPass& pass) const {
    std::vector<Vec2> local;
    polygon::rect(offset, size, local);  // bottom-left, bottom-right, top-right, top-left
    const Color top = pass.look(color), bottom = pass.look(gradientColor);
    // Colours sit only at the corners; interpolation across the quad makes the gradient.
    const DrawVertex v[4] = {{pass.toCanvas.apply(local[0]), bottom, {}}, {pass.toCanvas.apply(local[1]), bottom, {}},
                             {pass.toCanvas.apply(local[2]), top, {}}, {pass.toCanvas.apply(local[3]), top, {}}};
    pass.list.fillConvex(v, kNoTexture);
}

void ShapeRenderer::drawRadialGradient(const RenderPass& pass) const {
    std::vector<Vec2> rim;
    outline(segmentsOnCanvas(pass), 0, rim);
    std::vector<DrawVertex> vertices{{pass.toCanvas.apply(offset), pass.look(color), {}}};
    const Color edge = pass.look(gradientColor);
    for (Vec2 p : rim) vertices.push_back({pass.toCanvas.apply(p), edge, {}});
    std::vector<int> indices;
    const int n = static_cast<int>(rim.size());
    // A fan around vertex 0, the centre, with the rim starting at 1. The modulo closes it: with 8
    // rim points the last triangle is 0, 8, 1.
    for (int i = 0; i < n; ++i) indices.insert(indices.end(), {0, 1 + i, 1 + (i + 1) % n});
    pass.list.triangles(vertices, indices, kNoTexture);
}

}  // namespace engine
