/*
 * Glides the main camera to one of several stops and switches the shop panels to match. Each stop
 * has its own CameraMove, and they share the camera and its MoveCameraButton, whose CameraTarget
 * records the stop chosen last. A click disables the components listed in otherButtons, enables
 * this one and sets the panels at once; onTick then moves the camera over the following frames.
 */
#include "ui/CameraMove.hpp"

#include <algorithm>

#include "platform/render/Animator.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/services/Haptics.hpp"
#include "platform/services/Log.hpp"
#include "ui/Korvo_UI_Manager.hpp"
#include "ui/MoveCameraButton.hpp"

namespace Korvo::UI {

namespace {
void setActive(const engine::Ref<engine::Entity>& e, bool on) {
    if (e) e->setActive(on);
}
}  // namespace

void CameraMove::fields(engine::Fields<CameraMove>& f) {
    f.field("MainCamera", &CameraMove::MainCamera);
    f.field("TargetPosition", &CameraMove::TargetPosition);
    f.field("speed", &CameraMove::speed);
    f.field("camera_move_enabled", &CameraMove::camera_move_enabled);
    f.field("otherButtons", &CameraMove::otherButtons);
    f.field("CameraOrigin", &CameraMove::CameraOrigin);
    f.field("ShopUI", &CameraMove::ShopUI);
    f.field("turntable", &CameraMove::turntable);
    f.field("GemUI", &CameraMove::GemUI);
    f.op("UserClickedCameraResetButton", &CameraMove::UserClickedCameraResetButton);
}

void CameraMove::onStart() {
    CameraScript = MainCamera ? MainCamera->get<MoveCameraButton>() : nullptr;
    if (!CameraScript) {
        engine::log::error("CameraMove on \"{}\": the camera carries no MoveCameraButton", entity().name());
        return;
    }
    // Every CameraMove on this camera writes the same field at its start, so they should agree on
    // CameraOrigin.
    CameraScript->CameraTarget = CameraOrigin;
}

void CameraMove::UserClickedCameraResetButton() {
    if (!CameraScript) return;
    // A second click on the current stop gives no sound or haptic and leaves the panels alone.
    if (CameraScript->CameraTarget.get() == TargetPosition.get()) return;
    Korvo_UI_Manager::EventSound(scene(), "event:/General SFX/UI_Pickaxe_Up");
    scene().haptics().play(engine::HapticKind::LightImpact);
    // Two enabled components would both move the camera each frame and pull it between their
    // stops, so otherButtons has to list every other stop.
    for (const engine::Ref<engine::Entity>& other : otherButtons)
        if (other)
            if (auto* move = other->get<CameraMove>()) move->camera_move_enabled = false;
    camera_move_enabled = true;
    CameraScript->CameraTarget = TargetPosition;
    const std::string name = TargetPosition ? TargetPosition->name() : std::string();
    // The panels hang on the target entity's name, so renaming it in the scene sends the click to
    // the last branch, which hides them all.
    if (name == "ShopPosition") {
        setActive(GemUI, false);
        setActive(ShopUI, true);
        setActive(turntable, true);
    } else if (name == "GemPosition") {
        setActive(ShopUI, false);
        setActive(turntable, false);
        setActive(GemUI, true);
    } else {
        setActive(ShopUI, false);
        setActive(turntable, false);
        setActive(GemUI, false);
    }
}

// The glide takes the same share of the way each frame: an exponential ease.
// A long frame reaches the stop rather than overshooting it.
void CameraMove::onTick(float dt) {
    auto* animator = entity().get<engine::Animator>();
    // Set before the early return, so that a button that has just lost the selection is updated
    // too.
    if (animator) animator->setBool("selected", camera_move_enabled);
    if (!camera_move_enabled || !MainCamera || !TargetPosition) return;
    // With speed 5, a frame of 0.02 s covers a tenth of the remaining way; one of 0.5 s gives 2.5,
    // which is cut to 1.
    const float k = std::clamp(dt * static_cast<float>(speed), 0.0f, 1.0f);
    const engine::Vec3 at = MainCamera->position(), to = TargetPosition->position();
    MainCamera->setPosition(at + (to - at) * k);
    const engine::Vec3 turn = MainCamera->eulerAngles(), toTurn = TargetPosition->eulerAngles();
    MainCamera->setEulerAngles(turn + (toTurn - turn) * k);
}

}  // namespace Korvo::UI
