#pragma once
// What an animator adds to an entity's look for drawing only: game logic
// never sees it (positions, scales and colours stay as the game set them).
// Children share their parent's overlay, as they share its transform.
#include "platform/math/Math.hpp"

namespace engine {

struct Overlay {
    Vec2 offset;          // world units, added to the position
    float rotation = 0;   // degrees, about the entity's own position
    float scale = 1;      // about the entity's own position
    Color flash{1, 1, 1, 1};
    float flashAmount = 0;  // 0..1 toward `flash`
    bool hidden = false;

    bool isNeutral() const {
        return offset == Vec2{} && rotation == 0 && scale == 1 && flashAmount <= 0 && !hidden;
    }
    // Adds another overlay on the same entity.
    void combine(const Overlay& o) {
        offset += o.offset;
        rotation += o.rotation;
        scale *= o.scale;
        if (o.flashAmount > flashAmount) {
            flash = o.flash;
            flashAmount = o.flashAmount;
        }
        hidden = hidden || o.hidden;
    }
};

}  // namespace engine
