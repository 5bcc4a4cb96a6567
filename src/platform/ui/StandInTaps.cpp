/*
 * Follows one press at a time and reports the button on which it both began and ended. Each update
 * stores the buttons and the fit, feeds the touches, or the mouse when there are none, through
 * begin, move and end, and finally drops a press whose pointer is gone. pointer_ names the press's
 * owner; when it is set and button_ is empty, the press began beside the buttons and still keeps
 * other pointers out.
 */
#include "platform/ui/StandInTaps.hpp"

#include <algorithm>

#include "platform/input/InputState.hpp"

namespace engine {

std::optional<size_t> StandInTaps::update(const InputState& input, std::span<const StandInButton> buttons,
                                          const CanvasFit& fit) {
    buttons_ = buttons;
    fit_ = fit;
    std::optional<size_t> pressed;
    const auto finish = [&](int pointer, Vec2 at) {
        // end() clears button_, so the index has to be taken beforehand.
        const std::optional<size_t> started = button_;
        if (end(pointer, at)) pressed = started;
    };
    for (const Touch& t : input.touches()) {
        switch (t.phase) {
            case TouchPhase::Began: begin(t.fingerId, t.position); break;
            case TouchPhase::Moved:
            case TouchPhase::Stationary: move(t.fingerId, t.position); break;
            case TouchPhase::Ended: finish(t.fingerId, t.position); break;
            case TouchPhase::Cancelled:
                if (pointer_ == t.fingerId) reset();
                break;
        }
    }
    if (input.touchCount() == 0) {
        const Vec2 at = input.pointerPosition();
        // Separate tests in this order let a click that starts and ends within one frame pass
        // through begin and finish, and so count.
        if (input.pointerDown(0)) begin(kMouse, at);
        if (input.pointerHeld(0)) move(kMouse, at);
        if (input.pointerUp(0)) finish(kMouse, at);
    }
    // A finger that left without an end (or a mouse released unseen) presses nothing.
    if (pointer_ && *pointer_ != kMouse) {
        const auto& touches = input.touches();
        if (std::none_of(touches.begin(), touches.end(), [&](const Touch& t) { return t.fingerId == *pointer_; }))
            reset();
    } else if (pointer_ && !input.pointerHeld(0) && !input.pointerUp(0)) {
        reset();
    }
    return pressed;
}

void StandInTaps::reset() {
    pointer_.reset();
    button_.reset();
    over_ = false;
}

void StandInTaps::begin(int pointer, Vec2 at) {
    if (pointer_) return;
    pointer_ = pointer;
    button_ = buttonAt(at);
    over_ = button_.has_value();
}

void StandInTaps::move(int pointer, Vec2 at) {
    if (pointer_ != pointer) return;
    // Without the test of button_, two empty optionals would compare equal and a press begun
    // beside the buttons would count as over one.
    over_ = button_ && buttonAt(at) == button_;
}

bool StandInTaps::end(int pointer, Vec2 at) {
    if (pointer_ != pointer) return false;
    const bool onIt = button_ && buttonAt(at) == button_;
    reset();
    return onIt;
}

std::optional<size_t> StandInTaps::buttonAt(Vec2 screenPoint) const {
    const Vec2 p = fit_.toCanvas(screenPoint);
    // Where rectangles overlap, the lower index wins.
    for (size_t i = 0; i < buttons_.size(); ++i)
        if (buttons_[i].rect.contains(p)) return i;
    return std::nullopt;
}

}  // namespace engine
