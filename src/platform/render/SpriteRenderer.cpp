/*
 * Draws one texture as a quad and tells its bounds, both from the same `polygon::rect` corners, so
 * the two agree; without a texture the quad is filled with the tint alone.
 */
#include "platform/render/SpriteRenderer.hpp"

#include <array>
#include <vector>

#include "platform/render/Polygon.hpp"

namespace engine {

void SpriteRenderer::fields(Fields<SpriteRenderer>& f) {
    rendererFields(f);
    f.field("sprite", &Renderer::texture);
    f.field("size", &SpriteRenderer::size);
    f.field("offset", &SpriteRenderer::offset);
    f.field("flipX", &SpriteRenderer::flipX);
    f.field("flipY", &SpriteRenderer::flipY);
}

Bounds SpriteRenderer::renderedBounds() const {
    std::vector<Vec2> corners;
    polygon::rect(offset, size, corners);
    return boundsOfPoints(corners);
}

void SpriteRenderer::draw(const RenderPass& pass) const {
    std::vector<Vec2> local;
    polygon::rect(offset, size, local);
    std::array<Vec2, 4> corners;
    for (size_t i = 0; i < 4; ++i) corners[i] = pass.toCanvas.apply(local[i]);
    const Color tint = pass.look(color);
    const TextureId tex = pass.textures.find(texture);
    if (tex == kNoTexture) return pass.list.fillConvex(corners, tint);
    // Mirroring exchanges the ends of the texture range and leaves the corners where they are, so
    // a flip changes neither the bounds nor the corner order.
    UvRect uv;
    if (flipX) std::swap(uv.u0, uv.u1);
    if (flipY) std::swap(uv.v0, uv.v1);
    pass.list.texturedQuad(corners, tex, tint, uv);
}

}  // namespace engine
