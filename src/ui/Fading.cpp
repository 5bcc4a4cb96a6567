/*
 * Moves one alpha value between clear and opaque and paints it over the screen. BeginFade and
 * onSceneLoaded only choose the direction; onLateTick does the moving and the drawing.
 */
#include "ui/Fading.hpp"

#include <algorithm>

#include "platform/scene/Scene.hpp"
#include "platform/ui/UiSystem.hpp"

namespace Korvo::UI {

void Fading::fields(engine::Fields<Fading>& f) {
    f.field("fadeOutTexture", &Fading::fadeOutTexture);
    f.field("color", &Fading::color);
    f.field("fadeSpeed", &Fading::fadeSpeed);
    f.field("drawDepth", &Fading::drawDepth);
    f.field("alpha", &Fading::alpha);
    f.field("fadeDir", &Fading::fadeDir);
}

// The result is a rate, not a duration: at 0.8 a full fade takes 1 / 0.8 = 1.25 seconds.
float Fading::BeginFade(int direction) {
    fadeDir = direction;
    return fadeSpeed;
}

void Fading::onSceneLoaded(const std::string&) { fadeDir = -1; }

// A clear screen asks for no drawing at all.
void Fading::onLateTick(float) {
    // The clamp stops a finished fade at exactly 0 or 1, so a change of direction shows at once.
    alpha = std::clamp(alpha + static_cast<float>(fadeDir) * fadeSpeed * scene().time().unscaledDeltaTime, 0.0f, 1.0f);
    if (alpha <= 0) return;
    engine::ui::drawFullScreen(scene(), {color.r, color.g, color.b, alpha}, drawDepth, fadeOutTexture);
}

}  // namespace Korvo::UI
