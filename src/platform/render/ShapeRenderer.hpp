#pragma once
// A shape drawn in the world: the blocks, the lava, backgrounds, the
// character's parts. Sizes are world units in the entity's space (the entity's
// scale multiplies them).
//
// Scene data (besides the renderer's, see Renderer.hpp):
//   shape          "rect", "roundedRect", "circle", "polygon", "line",
//                  "verticalGradient", "radialGradient" ("rect")
//   size           width and height; a circle's diameters ([1, 1])
//   offset         the shape's centre in the entity's space ([0, 0])
//   cornerRadius   of a roundedRect (0.1)
//   points         a polygon's corners or a line's points, around `offset` ([])
//   lineWidth      of a line (0.05)
//   gradientColor  a verticalGradient's bottom colour (the top is `color`), a
//                  radialGradient's rim colour (the centre is `color`) (clear)
//   outlineWidth   a band inside the edge of a rect, roundedRect or circle (0)
//   outlineColor   its colour (translucent black)
// Textures cover the shape's box: `textureScale` copies across it, shifted by
// `textureOffset`.
#include <vector>

#include "platform/render/Renderer.hpp"

namespace engine {

class ShapeRenderer : public Renderer {
public:
    enum class Shape { rect, roundedRect, circle, polygon, line, verticalGradient, radialGradient };

    Shape shape = Shape::rect;
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    float cornerRadius = 0.1f;
    std::vector<Vec2> points;
    float lineWidth = 0.05f;
    Color gradientColor{0, 0, 0, 0};
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 0.45f};

    static void fields(Fields<ShapeRenderer>& f);

    Bounds renderedBounds() const override;
    void draw(const RenderPass& pass) const override;

    // The outline in entity space with `segments` per quarter circle; `inset`
    // shrinks it (for the outline band).
    void outline(int segments, float inset, std::vector<Vec2>& out) const;

private:
    void drawFilled(const RenderPass& pass) const;
    void drawLine(const RenderPass& pass) const;
    void drawVerticalGradient(const RenderPass& pass) const;
    void drawRadialGradient(const RenderPass& pass) const;
    int segmentsOnCanvas(const RenderPass& pass) const;
};

}  // namespace engine
