#include "platform/input/InputState.hpp"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

bool isOver(TouchPhase phase) { return phase == TouchPhase::Ended || phase == TouchPhase::Cancelled; }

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
        if (isOver(touch.phase)) continue;
        touch.phase = endsNextFrame_[i].value_or(TouchPhase::Stationary);
        touch.deltaPosition = {};
        kept.push_back(touch);
        keptEnds.emplace_back();
    }
    touches_ = std::move(kept);
    endsNextFrame_ = std::move(keptEnds);
}

void InputState::touchBegin(int fingerId, Vec2 position) {
    if (auto index = findActive(fingerId)) {
        // The platform reused a finger whose end we never saw: start it afresh.
        touches_[*index] = Touch{fingerId, position, {}, TouchPhase::Began};
        return;
    }
    touches_.push_back(Touch{fingerId, position, {}, TouchPhase::Began});
    endsNextFrame_.emplace_back();
}

void InputState::touchMove(int fingerId, Vec2 position) {
    const auto index = findActive(fingerId);
    if (!index) return;
    Touch& touch = touches_[*index];
    moveTo(touch, position);
    if (touch.phase != TouchPhase::Began) touch.phase = TouchPhase::Moved;
}

void InputState::touchEnd(int fingerId, Vec2 position) {
    if (const auto index = findActive(fingerId)) moveTo(touches_[*index], position);
    finish(fingerId, TouchPhase::Ended);
}

void InputState::touchCancel(int fingerId) { finish(fingerId, TouchPhase::Cancelled); }

void InputState::finish(int fingerId, TouchPhase phase) {
    const auto index = findActive(fingerId);
    if (!index) return;
    Touch& touch = touches_[*index];
    if (touch.phase == TouchPhase::Began) endsNextFrame_[*index] = phase;
    else touch.phase = phase;
}

void InputState::moveTo(Touch& touch, Vec2 position) {
    touch.deltaPosition += position - touch.position;
    touch.position = position;
}

std::optional<std::size_t> InputState::findActive(int fingerId) const {
    for (std::size_t i = touches_.size(); i-- > 0;) {
        const Touch& touch = touches_[i];
        if (touch.fingerId == fingerId && !isOver(touch.phase) && !endsNextFrame_[i]) return i;
    }
    return std::nullopt;
}

void InputState::setAxis(std::string_view name, float value) {
    const float clamped = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
    const auto it = axes_.find(name);
    if (it == axes_.end()) axes_.emplace(std::string(name), clamped);
    else it->second = clamped;
}

void InputState::pointerPress(int button, Vec2 position) {
    pointerPosition_ = position;
    if (button >= 0 && button < kPointerButtons) pointerButtons_[static_cast<std::size_t>(button)].press();
}

void InputState::pointerRelease(int button, Vec2 position) {
    pointerPosition_ = position;
    if (button >= 0 && button < kPointerButtons) pointerButtons_[static_cast<std::size_t>(button)].release();
}

const ButtonState& InputState::pointer(int button) const {
    static const ButtonState untouched;
    if (button < 0 || button >= kPointerButtons) return untouched;
    return pointerButtons_[static_cast<std::size_t>(button)];
}

void InputState::setScreenSize(int width, int height) {
    screenWidth_ = std::max(width, 0);
    screenHeight_ = std::max(height, 0);
}

}  // namespace engine
