// How touches, tilt, keys and the on-screen jump button become a direction,
// jump requests and korvo-down requests, per control scheme.
#include <cmath>

#include "platform/input/InputState.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Entity.hpp"
#include "platform/scene/Scene.hpp"
#include "platform/ui/UiSystem.hpp"
#include "player/PlayerController.hpp"

using engine::TouchPhase;
using engine::Vec2;
using engine::Vec3;

// The screen line above which touches ask for jumps; at or below it lies the
// korvo-down band.
float PlayerController::jumpLine() const {
    return followFingerJumpLine * static_cast<float>(scene().input().screenHeight());
}

float PlayerController::tiltMoveX() const {
    // Only the direction of the reading counts; a zero reading means no sensor.
    const Vec3 a = scene().input().tilt();
    const float length = a.length();
    if (length < 1e-5f) return 0;
    return a.x / length * tiltSensitivity;
}

// A floating stick in the left half of the screen. Fingers are not told
// apart: whichever touch qualifies first is the stick.
float PlayerController::getMoveXJoystick() {
    if (controlType != ControlType::virtualJoystick && controlType != ControlType::stickWithJumpButton) return 0;
    const engine::InputState& in = scene().input();
    const float width = static_cast<float>(in.screenWidth());
    const engine::Touch* stick = nullptr;
    for (const engine::Touch& t : in.touches()) {
        const bool leftHalf = t.position.x < 0.5f * width;
        const bool following = joystickActive && (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Stationary) &&
                               t.position.x - joystickPrev.x <= 0.1f * width;
        if (leftHalf || following) {
            stick = &t;
            break;
        }
    }
    if (!stick) {
        joystickActive = false;
        return 0;
    }
    if (!joystickActive) {
        joystickStartPos = joystickPrev = stick->position;
        joystickActive = true;
        return 0;
    }
    joystickPrev = stick->position;
    const float deadZone = joystickDeadZone * width;
    if (stick->position.x > joystickStartPos.x + deadZone) return 1;
    if (stick->position.x < joystickStartPos.x - deadZone) return -1;
    return 0;
}

// Toward the first finger off the interface, with a dead band of half a unit to each side.
float PlayerController::getMoveXFollowFinger() {
    if (controlType != ControlType::followFinger) return 0;
    const float p = entity().position().x;
    float f = p;
    const engine::InputState& in = scene().input();
    const engine::Camera* camera = MainCamera.get();
    // A finger on a button of the interface (an inventory slot) does not steer.
    const engine::Touch* finger = nullptr;
    for (const engine::Touch& t : in.touches())
        if (!IsPointerOverUIObjectHelper(t.position)) {
            finger = &t;
            break;
        }
    if (finger && camera) {
        const Vec2 touch = finger->position;
        const float depth = -camera->entity().position().z;  // the world plane z = 0
        f = camera->screenToWorld({touch.x, touch.y, depth}).x;
    }
    if (f > p + 0.5f) return 1;
    if (f < p - 0.5f) return -1;
    return 0;
}

bool PlayerController::touchRequestsJump(const engine::Touch& touch) {
    const bool aboveLine = touch.position.y > jumpLine();
    switch (controlType) {
        case ControlType::tilt: return aboveLine && touch.phase == TouchPhase::Began;
        case ControlType::followFinger: return aboveLine;  // a finger held up there keeps asking
        case ControlType::stickWithJumpButton: return touch.phase == TouchPhase::Began && !getKorvoDownInput();
        case ControlType::virtualJoystick: return false;
    }
    return false;
}

bool PlayerController::JumpInput() {
    const engine::InputState& in = scene().input();
    bool byTouch = false;
    for (const engine::Touch& t : in.touches())
        if (touchRequestsJump(t)) byTouch = true;
    if (in.buttonDown("Jump")) return true;
    if (in.pointerDown(0) && !IsPointerOverUIObject() && controlType != ControlType::followFinger) return true;
    if (byTouch && !IsPointerOverUIObject()) return true;
    return jumpButtonInputTrigger;
}

// In the touch schemes a finger resting anywhere off the interface (the
// stick finger too) counts as holding the jump.
bool PlayerController::JumpInputHeld() {
    const engine::InputState& in = scene().input();
    if (in.button("Jump")) return true;
    if (in.pointerHeld(0) && !IsPointerOverUIObject()) return true;
    if (in.touchCount() > 0 && !IsPointerOverUIObject()) return true;
    return jumpButtonInputTrigger;
}

bool PlayerController::anyTouchInKorvoBand() const {
    const float line = jumpLine();
    for (const engine::Touch& t : scene().input().touches())
        if (t.position.y <= line && !IsPointerOverUIObjectHelper(t.position)) return true;
    return false;
}

bool PlayerController::getKorvoDownInput() {
    if (!grounded) return false;
    const engine::InputState& in = scene().input();
    if (in.button("KorvoDown")) return true;
    const bool band = anyTouchInKorvoBand();
    switch (controlType) {
        case ControlType::tilt: return band && !IsPointerOverUIObject();
        case ControlType::followFinger: return band && moveXBounded == 0 && !IsPointerOverUIObject();
        case ControlType::stickWithJumpButton: {
            const float height = static_cast<float>(in.screenHeight());
            const bool draggedDown = joystickStartPos.y > joystickPrev.y + joystickKorvoDownDistance * height;
            return band && joystickActive && draggedDown && joystickPrev.y <= jumpLine();
        }
        case ControlType::virtualJoystick: return false;
    }
    return false;
}

void PlayerController::JumpButtonInput() { jumpButtonInputTrigger = true; }

// With touches, only when every one of them lies on the interface.
bool PlayerController::IsPointerOverUIObject() const {
    const engine::InputState& in = scene().input();
    if (in.touchCount() == 0) return IsPointerOverUIObjectHelper(in.pointerPosition());
    for (const engine::Touch& t : in.touches())
        if (!IsPointerOverUIObjectHelper(t.position)) return false;
    return true;
}

bool PlayerController::IsPointerOverUIObjectHelper(Vec2 pos) const { return engine::ui::hitTest(scene(), pos); }
