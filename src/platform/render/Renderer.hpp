#pragma once
// The base of everything drawn in the world: the look (a material), where it
// sorts, and its bounds. The world pass draws renderers far to near (larger z
// first), then by `order` (higher on top), then in creation order.
//
// Scene data shared by every renderer:
//   color, texture, textureOffset, textureScale   the material (see Material.hpp)
//   additive   adds light instead of covering (glows, flames) (false)
//   order      among renderers at the same depth, higher draws later (0)
//   z          added to the entity's world z, for depth (0)
#include <span>
#include <string_view>

#include "platform/render/Bounds.hpp"
#include "platform/render/Material.hpp"
#include "platform/render/RenderPass.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace engine {

class Renderer : public Component {
public:
    Color color{1, 1, 1, 1};
    std::string texture;
    Vec2 textureOffset{0, 0};
    Vec2 textureScale{1, 1};
    bool additive = false;
    int order = 0;
    float z = 0;

    Material material() const { return {color, texture, textureOffset, textureScale}; }
    void setMaterial(const Material& m);
    // A renderer has one texture, so every texture name ("_MainTex") means it.
    void setTextureOffset(std::string_view textureName, Vec2 offset);
    Vec2 textureOffsetOf(std::string_view textureName) const;

    // World z used for sorting and perspective.
    float depth() const;
    // The world-space box around what it draws, from the entity's real pose.
    virtual Bounds renderedBounds() const = 0;
    virtual void draw(const RenderPass& pass) const = 0;

protected:
    template <class T>
    static void rendererFields(Fields<T>& f) {
        f.field("color", &Renderer::color);
        f.field("texture", &Renderer::texture);
        f.field("textureOffset", &Renderer::textureOffset);
        f.field("textureScale", &Renderer::textureScale);
        f.field("additive", &Renderer::additive);
        f.field("order", &Renderer::order);
        f.field("z", &Renderer::z);
    }
    // Entity space to world x, y for the real pose.
    Affine2 entityToWorld() const;
    // The bounds of entity-space points, at this renderer's depth.
    Bounds boundsOfPoints(std::span<const Vec2> entityPoints, float pad = 0) const;
};

}  // namespace engine
