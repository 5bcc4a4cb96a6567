/*
 * Applies material settings to a renderer's own fields, and derives its depth and world bounds
 * from the entity's position and real pose.
 */
#include "platform/render/Renderer.hpp"

#include <algorithm>

#include "platform/render/DrawPose.hpp"
#include "platform/scene/Entity.hpp"

namespace engine {

void Renderer::setMaterial(const Material& m) {
    color = m.color;
    texture = m.texture;
    textureOffset = m.textureOffset;
    textureScale = m.textureScale;
}

void Renderer::setTextureOffset(std::string_view, Vec2 offset) { textureOffset = offset; }

Vec2 Renderer::textureOffsetOf(std::string_view) const { return textureOffset; }

float Renderer::depth() const { return entity().position().z + z; }

Affine2 Renderer::entityToWorld() const { return realPoseOf(entity()).toWorld(); }

Bounds Renderer::boundsOfPoints(std::span<const Vec2> points, float pad) const {
    const Affine2 toWorld = entityToWorld();
    const float d = depth();
    // Without points there is no first corner to start from, so the box shrinks to the entity's
    // origin.
    if (points.empty()) return {{toWorld.apply({}), d}, {}};
    Vec2 lo = toWorld.apply(points[0]), hi = lo;
    for (Vec2 p : points) {
        // Measured after the transform, so the box fits a turned shape's points.
        const Vec2 w = toWorld.apply(p);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    // The pad is in entity units: at a scale factor of 2, a pad of 0.5 moves each side out by 1.
    const float worldPad = pad * toWorld.scaleFactor();
    return Bounds::fromMinMax({lo.x - worldPad, lo.y - worldPad, d}, {hi.x + worldPad, hi.y + worldPad, d});
}

}  // namespace engine
