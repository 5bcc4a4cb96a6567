/*
 * Fits the camera on the same entity to the wanted shape, once, when the component is created. The
 * arithmetic sits in a static function that needs no scene.
 */
#include "ui/ForceAspectRatio.hpp"

#include "platform/input/InputState.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Log.hpp"

namespace Korvo::UI {

void ForceAspectRatio::fields(engine::Fields<ForceAspectRatio>& f) {
    f.field("xRatio", &ForceAspectRatio::xRatio);
    f.field("yRatio", &ForceAspectRatio::yRatio);
}

engine::Rect ForceAspectRatio::viewportFor(float screenWidth, float screenHeight, float xRatio, float yRatio) {
    // Written as a negated test so that a NaN size also gives the whole screen.
    if (!(screenWidth > 0 && screenHeight > 0 && xRatio > 0 && yRatio > 0)) return {0, 0, 1, 1};
    // Below 1 the screen is too narrow: 1024 x 768 at 16:9 gives s = 0.75, so the picture is 0.75
    // high and starts at 0.125. Above 1 the width shrinks to 1 / s instead.
    const float s = (screenWidth / screenHeight) / (xRatio / yRatio);
    if (s < 1) return {0, (1 - s) / 2, 1, s};
    return {(1 - 1 / s) / 2, 0, 1 / s, 1};
}

void ForceAspectRatio::onCreate() {
    auto* camera = entity().get<engine::Camera>();
    if (!camera) {
        engine::log::warn("ForceAspectRatio on \"{}\": no camera to fit", entity().name());
        return;
    }
    const engine::InputState& input = scene().input();
    camera->setRect(viewportFor(static_cast<float>(input.screenWidth()), static_cast<float>(input.screenHeight()),
                                xRatio, yRatio));
}

}  // namespace Korvo::UI
