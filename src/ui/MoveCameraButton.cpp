/*
 * Compares the name of the camera's current target with the home stop every tick and switches the
 * play button and logo to match.
 */
#include "ui/MoveCameraButton.hpp"

#include "platform/scene/Entity.hpp"

namespace Korvo::UI {

void MoveCameraButton::fields(engine::Fields<MoveCameraButton>& f) {
    f.field("CameraTarget", &MoveCameraButton::CameraTarget);
    f.field("playButton", &MoveCameraButton::playButton);
    f.field("logo", &MoveCameraButton::logo);
}

void MoveCameraButton::onTick(float) {
    // An unset target counts as being away from home, so both are hidden.
    const bool home = CameraTarget && CameraTarget->name() == "CameraOrigin";
    if (playButton) playButton->setActive(home);
    if (logo) logo->setActive(home);
}

}  // namespace Korvo::UI
