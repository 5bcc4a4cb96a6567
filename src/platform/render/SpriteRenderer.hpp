#pragma once
// A picture on a quad: a pickup's icon, a coin. The sprite is a texture name
// (the same names the interface's images use), shown whole over `size`.
//
// Scene data (besides the renderer's, see Renderer.hpp):
//   sprite   the texture name (the same field as `texture`)
//   size     world units in the entity's space ([1, 1])
//   offset   the quad's centre in the entity's space ([0, 0])
//   flipX, flipY   mirror the picture (false)
#include <string>

#include "platform/render/Renderer.hpp"

namespace engine {

class SpriteRenderer : public Renderer {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool flipX = false;
    bool flipY = false;

    static void fields(Fields<SpriteRenderer>& f);

    const std::string& sprite() const { return texture; }
    void setSprite(std::string name) { texture = std::move(name); }

    Bounds renderedBounds() const override;
    void draw(const RenderPass& pass) const override;
};

}  // namespace engine
