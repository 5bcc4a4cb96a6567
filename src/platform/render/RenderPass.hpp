#pragma once
// What a renderer is handed to draw itself: where its entity space lands on
// the canvas this frame, and the animation's colour overlay.
#include "platform/render/Affine2.hpp"
#include "platform/render/ColorMath.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/render/TextureCache.hpp"

namespace engine {

struct RenderPass {
    DrawList& list;
    TextureCache& textures;
    Affine2 toCanvas;       // the entity's space (scaled, turned, moved) to canvas pixels
    Affine2 worldToCanvas;  // world x, y at the renderer's depth to canvas pixels
    Color flash{1, 1, 1, 1};
    float flashAmount = 0;  // 0: no overlay; 1: fully the flash colour

    // A colour as it shows this frame: drawn toward the flash colour, alpha kept.
    Color look(Color c) const {
        if (flashAmount <= 0) return c;
        return withAlpha(lerpColor(c, flash, flashAmount * flash.a), c.a);
    }
};

}  // namespace engine
