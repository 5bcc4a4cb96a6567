/*
 * Holds the input the game sees during one frame. beginFrame() first clears the previous frame's
 * edges and ages the touches; then the filling calls record their raw arguments and change the
 * state. apply() turns a recorded event back into the same call, so a replay passes through the
 * same clamping and touch rules. touches_ and endsNextFrame_ run in parallel by index: the second
 * holds an end that must wait because its touch began in this very frame.
 */
#include "platform/input/InputState.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool isOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }

// A screen side carried in an event's float, clamped before it becomes an
// int: a float beyond the int range does not convert.
constexpr float kLongestScreenSide = 1 << 20;
int screenLength(float value) {
    if (!(value > 0)) return 0;  // NaN too
    // The limit, 1048576, is exact in a float: 1280 stays 1280, and 5e9 becomes 1048576.
    return static_cast<int>(std::min(value, kLongestScreenSide));
}

}  // namespace

float InputState::axis(std::string_view name) const {
    const auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void InputState::beginFrame() {
    buttons_.advanceFrame();
    keys_.advanceFrame();
    for (auto& state : pointerButtons_) state.advanceFrame();

    std::vector<Touch> kept;
    std::vector<std::optional<TouchPhase>> keptEnds;
    for (std::size_t i = 0; i < touches_.size(); ++i) {
        Touch touch = touches_[i];
        // An ended or cancelled touch has been visible for its one frame and is dropped now.
        if (isOver(touch.phase)) continue;
        // A postponed end comes due here. A tap that begins and ends in frame 5 reads Began in 5,
        // Ended in 6, and is gone in 7.
        touch.phase = endsNextFrame_[i].value_or(TouchPhase::Stationary);
        touch.deltaPosition = {};
        kept.push_back(touch);
        // One empty entry per kept touch keeps the lists the same length and clears the end just
        // applied.
        keptEnds.emplace_back();
    }
    touches_ = std::move(kept);
    endsNextFrame_ = std::move(keptEnds);
}

void InputState::touchBegin(int fingerId, Vec2 position) {
    record(InputEvent::Kind::TouchBegin, fingerId, {}, position);
    // The mouse standing in for a finger presses its button first.
    if (!pointer(0).held) lastDevice_ = InputDevice::Touch;
    // A finger already lifted this frame does not count as active, so putting it down again adds a
    // second touch and the first still reports its end.
    if (auto index = findActive(fingerId)) {
        // The platform reused a finger whose end we never saw: start it afresh.
        touches_[*index] = Touch{fingerId, position, {}, TouchPhase::Began};
        return;
    }
    touches_.push_back(Touch{fingerId, position, {}, TouchPhase::Began});
    endsNextFrame_.emplace_back();
}

void InputState::touchMove(int fingerId, Vec2 position) {
    record(InputEvent::Kind::TouchMove, fingerId, {}, position);
    const auto index = findActive(fingerId);
    if (!index) return;
    Touch& touch = touches_[*index];
    moveTo(touch, position);
    // Began outlasts a move in the same frame, so the game still sees the start; the movement
    // shows in deltaPosition.
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}

void InputState::touchEnd(int fingerId, Vec2 position) {
    record(InputEvent::Kind::TouchEnd, fingerId, {}, position);
    // The move has to come before finish(), after which findActive no longer finds this finger.
    if (const auto index = findActive(fingerId)) moveTo(touches_[*index], position);
    finish(fingerId, TouchPhase::Ended);
}

void InputState::touchCancel(int fingerId) {
    record(InputEvent::Kind::TouchCancel, fingerId, {}, {});
    finish(fingerId, TouchPhase::Cancelled);
}

void InputState::pressButton(std::string_view name) {
    record(InputEvent::Kind::ButtonPress, 0, name, {});
    lastDevice_ = InputDevice::Keys;
    buttons_.press(name);
}

void InputState::releaseButton(std::string_view name) {
    record(InputEvent::Kind::ButtonRelease, 0, name, {});
    buttons_.release(name);
}

void InputState::pressKey(std::string_view name) {
    record(InputEvent::Kind::KeyPress, 0, name, {});
    lastDevice_ = InputDevice::Keys;
    keys_.press(name);
}

void InputState::releaseKey(std::string_view name) {
    record(InputEvent::Kind::KeyRelease, 0, name, {});
    keys_.release(name);
}

void InputState::pointerMove(Vec2 position) {
    record(InputEvent::Kind::PointerMove, 0, {}, position);
    // A repeated position does not count as use of the mouse, so the last device stays what it
    // was.
    if (position != pointerPosition_) lastDevice_ = InputDevice::Mouse;
    pointerPosition_ = position;
}

void InputState::setTilt(Vec3 acceleration) {
    record(InputEvent::Kind::Tilt, 0, {}, acceleration);
    tilt_ = acceleration;
}

void InputState::apply(const InputEvent& e) {
    const Vec2 p = e.value.xy();
    switch (e.kind) {
        case InputEvent::Kind::TouchBegin: return touchBegin(e.id, p);
        case InputEvent::Kind::TouchMove: return touchMove(e.id, p);
        case InputEvent::Kind::TouchEnd: return touchEnd(e.id, p);
        case InputEvent::Kind::TouchCancel: return touchCancel(e.id);
        case InputEvent::Kind::ButtonPress: return pressButton(e.name);
        case InputEvent::Kind::ButtonRelease: return releaseButton(e.name);
        case InputEvent::Kind::Axis: return setAxis(e.name, e.value.x);
        case InputEvent::Kind::KeyPress: return pressKey(e.name);
        case InputEvent::Kind::KeyRelease: return releaseKey(e.name);
        case InputEvent::Kind::PointerPress: return pointerPress(e.id, p);
        case InputEvent::Kind::PointerRelease: return pointerRelease(e.id, p);
        case InputEvent::Kind::PointerMove: return pointerMove(p);
        case InputEvent::Kind::Tilt: return setTilt(e.value);
        // The width travels as the whole-number id and the height as a float in value.x, so only
        // the height needs converting.
        case InputEvent::Kind::ScreenSize: return setScreenSize(e.id, screenLength(e.value.x));
    }
}

void InputState::finish(int fingerId, TouchPhase phase) {
    const auto index = findActive(fingerId);
    if (!index) return;
    Touch& touch = touches_[*index];
    // Overwriting Began would hide the touch's start, so the end waits for the next beginFrame().
    // Until then findActive skips the touch, and later moves or ends for that finger do nothing.
    if (touch.phase == TouchPhase::Began) endsNextFrame_[*index] = phase;
    else touch.phase = phase;
}

void InputState::moveTo(Touch& touch, Vec2 position) {
    // Adds up over the frame: from x 10, moves to 14 and then 11 leave a delta of 1. beginFrame()
    // resets it.
    touch.deltaPosition += position - touch.position;
    touch.position = position;
}

// Finds the finger's touch that is neither over nor waiting to end. touchBegin restarts an active
// touch instead of adding another, so at most one matches.
std::optional<std::size_t> InputState::findActive(int fingerId) const {
    for (std::size_t i = touches_.size(); i-- > 0;) {
        const Touch& touch = touches_[i];
        if (touch.fingerId == fingerId && !isOver(touch.phase) && !endsNextFrame_[i]) return i;
    }
    return std::nullopt;
}

void InputState::setAxis(std::string_view name, float value) {
    record(InputEvent::Kind::Axis, 0, name, {value, 0, 0});
    // NaN is caught first because std::clamp does not bring it into range; 2.5 becomes 1.
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    const auto it = axes_.find(name);
    if (it == axes_.end()) axes_.emplace(std::string(name), clamped);
    else it->second = clamped;
    // A return to 0 does not count as use, so letting go of a stick does not take over from the
    // mouse or touch.
    if (clamped != 0) lastDevice_ = InputDevice::Keys;  // a key or a controller's stick
}

void InputState::pointerPress(int button, Vec2 position) {
    record(InputEvent::Kind::PointerPress, button, {}, position);
    lastDevice_ = InputDevice::Mouse;
    pointerPosition_ = position;
    // An out-of-range button still updates the position and last device, but has no state to
    // press.
    if (button >= 0 && button < kPointerButtons) pointerButtons_[static_cast<std::size_t>(button)].press();
}

void InputState::pointerRelease(int button, Vec2 position) {
    record(InputEvent::Kind::PointerRelease, button, {}, position);
    pointerPosition_ = position;
    if (button >= 0 && button < kPointerButtons) pointerButtons_[static_cast<std::size_t>(button)].release();
}

const ButtonState& InputState::pointer(int button) const {
    // Static, so the returned reference stays valid; an out-of-range button reads as never
    // pressed.
    static const ButtonState untouched;
    if (button < 0 || button >= kPointerButtons) return untouched;
    return pointerButtons_[static_cast<std::size_t>(button)];
}

void InputState::setScreenSize(int width, int height) {
    record(InputEvent::Kind::ScreenSize, width, {}, {static_cast<float>(height), 0, 0});
    // The same limit as screenLength, so a replayed height ends up as it did live: 2000000 becomes
    // 1048576 both times.
    screenWidth_ = std::clamp(width, 0, static_cast<int>(kLongestScreenSide));
    screenHeight_ = std::clamp(height, 0, static_cast<int>(kLongestScreenSide));
}

}  // namespace engine
