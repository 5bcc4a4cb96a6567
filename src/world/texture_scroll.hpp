#pragma once
// Scrolls a renderer's texture at a steady rate (flowing lava, moving belts).
// The offset keeps running while the renderer is hidden, so a texture that
// comes back is where it would have been.
//
// An entity's renderers, in order, stand for its materials: `materialIndex`
// picks one of them.
#include <string>

#include "platform/math/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

class texture_scroll : public engine::Component {
public:
    int materialIndex = 0;
    engine::Vec2 uvAnimationRate{1, 0};  // texture offset change per second
    std::string textureName = "_MainTex";
    engine::Vec2 uvOffset{0, 0};  // the current offset

    static void fields(engine::Fields<texture_scroll>& f);

    void onLateTick(float dt) override;
};
