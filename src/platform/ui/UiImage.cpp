/*
 * Builds the image's shape as a polygon, cuts it down to the filled part, turns it about the pivot
 * and draws it plain or textured. The cutting happens before the turn, so fills follow the
 * element's own axes. The unturned points are kept beside the turned ones, since texture
 * coordinates are read from them.
 */
#include "platform/ui/UiImage.hpp"

#include <algorithm>

#include "platform/render/ColorMath.hpp"
#include "platform/render/Polygon.hpp"
#include "platform/ui/ImageFill.hpp"

namespace engine {

namespace {

// Radial origins, as directions in degrees counter-clockwise from +x.
float radialStart(int origin) {
    // Any value other than 1, 2 or 3 starts at the bottom.
    switch (origin) {
        case 1: return 0;    // right
        case 2: return 90;   // top
        case 3: return 180;  // left
        default: return 270; // bottom
    }
}

void turn(std::vector<Vec2>& points, Vec2 pivot, float degrees) {
    if (degrees == 0) return;
    for (Vec2& p : points) p = pivot + rotated(p - pivot, degrees);
}

// The polygon as triangles over a texture, its uv from where each point lies in `rect`.
void drawTextured(DrawList& list, std::span<const Vec2> points, const std::vector<Vec2>& unturned, const Rect& rect,
                  TextureId texture, Color color) {
    std::vector<DrawVertex> vertices;
    vertices.reserve(points.size());
    // Both lists must have the same length and order, as point i takes its uv from unturned point
    // i.
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 q = unturned[i];
        // In a rectangle with x 100 and width 200, a point at 150 gets u 0.25. The v axis is
        // flipped, so the top edge gets 0. A side of zero length gives 0 instead of a division by
        // zero.
        const Vec2 uv{rect.w > 0 ? (q.x - rect.x) / rect.w : 0, rect.h > 0 ? 1 - (q.y - rect.y) / rect.h : 0};
        vertices.push_back({points[i], color, uv});
    }
    // A fan from the first point: right for convex outlines and for pies, whose first point is the centre.
    std::vector<int> indices;
    // Four points give the triangles 0,1,2 and 0,2,3.
    for (int i = 1; i + 1 < static_cast<int>(points.size()); ++i) indices.insert(indices.end(), {0, i, i + 1});
    list.triangles(vertices, indices, texture);
}

}  // namespace

void UiImage::fields(Fields<UiImage>& f) {
    f.field("sprite", &UiImage::sprite);
    // The numbers are the enum's values, so reordering Shape or FillMethod means changing these
    // lists too.
    f.field("shape", &UiImage::shape, {{"rect", 0}, {"roundedRect", 1}, {"circle", 2}});
    f.field("cornerRadius", &UiImage::cornerRadius);
    f.field("color", &UiImage::color);
    f.field("fillMethod", &UiImage::fillMethod, {{"none", 0}, {"horizontal", 1}, {"vertical", 2}, {"radial", 3}});
    f.field("fillAmount", &UiImage::fillAmount);
    f.field("fillOrigin", &UiImage::fillOrigin);
    f.field("fillClockwise", &UiImage::fillClockwise);
    elementFields(f);
}

void UiImage::outline(const UiBox& box, float pixelSize, std::vector<Vec2>& out) const {
    out.clear();
    const Rect& r = box.rect;
    if (r.empty()) return;
    // Dividing by the pixel size gives the radius in output pixels, so the smoothness follows the
    // size on screen.
    auto segments = [pixelSize](float radius) { return polygon::circleSegments(radius / pixelSize); };
    switch (shape) {
        case Shape::Rect: polygon::rect(r.center(), {r.w, r.h}, out); break;
        case Shape::RoundedRect: {
            // Capped at half the shorter side, where two corners meet: a 40 by 20 box allows at
            // most 10.
            const float radius = std::min(cornerRadius * box.unitScale, std::min(r.w, r.h) * 0.5f);
            polygon::roundedRect(r.center(), {r.w, r.h}, radius, std::max(2, segments(radius) / 4), out);
            break;
        }
        case Shape::Circle:
            polygon::ellipse(r.center(), {r.w * 0.5f, r.h * 0.5f}, segments(std::max(r.w, r.h) * 0.5f), out);
            break;
    }
}

void UiImage::visibleOutline(const UiBox& box, float pixelSize, std::vector<Vec2>& out) const {
    std::vector<Vec2> whole;
    outline(box, pixelSize, whole);
    // Linear fills treat every origin but 1 as the left or bottom edge.
    const bool fromEnd = fillOrigin == 1;
    switch (fillMethod) {
        case FillMethod::None: out = std::move(whole); break;
        case FillMethod::Horizontal: fill::linear(whole, box.rect, false, fromEnd, fillAmount, out); break;
        case FillMethod::Vertical: fill::linear(whole, box.rect, true, fromEnd, fillAmount, out); break;
        case FillMethod::Radial:
            fill::radial(whole, box.rect.center(), radialStart(fillOrigin), fillClockwise, fillAmount, out);
            break;
    }
}

void UiImage::draw(UiDrawContext& ctx, const UiBox& box) {
    const Color c = multiply(color, ctx.tint);
    if (c.a <= 0) return;
    std::vector<Vec2> unturned;
    visibleOutline(box, ctx.list.pixelSize(), unturned);
    // Fewer than three points enclose no area; an empty rectangle ends here.
    if (unturned.size() < 3) return;
    std::vector<Vec2> points = unturned;
    turn(points, box.pivot, box.rotation);
    const TextureId texture = sprite.empty() ? kNoTexture : ctx.textures.find(sprite);
    // A name for which no texture is found is drawn as the plain colour.
    if (texture == kNoTexture) ctx.list.fillPolygon(points, c);
    else drawTextured(ctx.list, points, unturned, box.rect, texture, c);
}

}  // namespace engine
