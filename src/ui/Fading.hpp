#pragma once
// The fade over the whole screen between scenes: every newly loaded scene
// fades in from opaque; BeginFade(1) fades the screen out. It runs on real
// time, so a paused or slowed game fades at the same pace.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Fields.hpp"

namespace Korvo::UI {

class Fading : public engine::Component {
public:
    std::string fadeOutTexture;  // tinted by the colour; without one the colour alone is drawn
    engine::Color color{0, 0, 0, 1};
    float fadeSpeed = 0.8f;  // alpha per second
    int drawDepth = -1000;   // in front of the other full-screen drawing
    float alpha = 1;
    int fadeDir = -1;  // -1 towards transparent, +1 towards opaque

    static void fields(engine::Fields<Fading>& f);

    // Sets the direction; returns the fade's speed.
    float BeginFade(int direction);

    void onSceneLoaded(const std::string& sceneName) override;
    void onLateTick(float dt) override;
};

}  // namespace Korvo::UI
