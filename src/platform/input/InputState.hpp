#pragma once
// Everything game code reads about input in the current frame. A source (the
// desktop window, a script, a replay) fills it once per frame:
//
//   state.beginFrame();          // last frame's edges go, touch phases advance
//   state.touchBegin(0, {…});    // then this frame's events, in order
//
// Positions are screen pixels with the origin at the bottom-left corner.
// Key names are lower case: "a", "0", "space", "left", "f1", "return", "escape".
#include <array>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/ButtonStates.hpp"
#include "platform/input/InputEvent.hpp"
#include "platform/math/Math.hpp"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Cancelled };

// The kind of input a player used last: a finger on a touch screen, the
// mouse (the pointer moved or pressed, also while it stands in for a finger),
// or keys and controllers. What the game shows as its controls follows it.
enum class InputDevice { None, Touch, Mouse, Keys };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // pixels, origin bottom-left
    Vec2 deltaPosition;  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

class InputState {
public:
    static constexpr int kPointerButtons = 5;

    // --- reading -------------------------------------------------------------
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
    // In the order the fingers came down.
    const std::vector<Touch>& touches() const { return touches_; }

    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }

    // Virtual buttons ("Jump", "KorvoDown") and axes ("Horizontal", in [-1, 1]).
    bool buttonDown(std::string_view name) const { return buttons_.down(name); }
    bool button(std::string_view name) const { return buttons_.held(name); }
    bool buttonUp(std::string_view name) const { return buttons_.up(name); }
    float axis(std::string_view name) const;

    // Pointer buttons: 0 is the primary (left mouse button).
    bool pointerDown(int button) const { return pointer(button).down; }
    bool pointerHeld(int button) const { return pointer(button).held; }
    bool pointerUp(int button) const { return pointer(button).up; }
    Vec2 pointerPosition() const { return pointerPosition_; }

    bool keyDown(std::string_view name) const { return keys_.down(name); }
    bool key(std::string_view name) const { return keys_.held(name); }
    bool keyUp(std::string_view name) const { return keys_.up(name); }

    // Kept across frames and scenes until another kind is used.
    InputDevice lastDevice() const { return lastDevice_; }
    // Whether the mouse's left button also acts as a finger (the desktop's
    // default); when not, the mouse only points and clicks.
    bool mouseActsAsFinger() const { return mouseActsAsFinger_; }

    // Acceleration in g, gravity included (flat on a table: about (0, 0, -1));
    // (0, 0, 0) when the device has no sensor.
    Vec3 tilt() const { return tilt_; }

    // --- filling, by the source --------------------------------------------------
    // Starts a frame: "down" and "up" of the last frame are forgotten, touches
    // that ended or were cancelled are removed, and every other touch becomes
    // stationary until this frame's events move it.
    void beginFrame();

    // A finger that begins and ends within one frame shows as Began in that
    // frame and as Ended in the next, so that no tap is lost.
    void touchBegin(int fingerId, Vec2 position);
    void touchMove(int fingerId, Vec2 position);
    void touchEnd(int fingerId, Vec2 position);
    void touchCancel(int fingerId);

    void pressButton(std::string_view name);
    void releaseButton(std::string_view name);
    // Kept until set again; clamped to [-1, 1].
    void setAxis(std::string_view name, float value);

    void pressKey(std::string_view name);
    void releaseKey(std::string_view name);

    void pointerPress(int button, Vec2 position);
    void pointerRelease(int button, Vec2 position);
    void pointerMove(Vec2 position);

    void setTilt(Vec3 acceleration);
    void setScreenSize(int width, int height);
    // Set by the source that knows; kept until set again.
    void setMouseActsAsFinger(bool acts) { mouseActsAsFinger_ = acts; }

    // Makes the filling call that `event` stands for.
    void apply(const InputEvent& event);
    // While set, every filling call is also appended to `sink` (a recording).
    void setRecorder(std::vector<InputEvent>* sink) { recorder_ = sink; }

private:
    // The live touch with this finger (not ended, not about to end), if any.
    std::optional<std::size_t> findActive(int fingerId) const;
    void moveTo(Touch& touch, Vec2 position);
    void finish(int fingerId, TouchPhase phase);
    const ButtonState& pointer(int button) const;

    std::vector<Touch> touches_;
    // Parallel to touches_: the phase a touch that began this frame takes next
    // frame because it already ended.
    std::vector<std::optional<TouchPhase>> endsNextFrame_;

    ButtonStates buttons_;
    ButtonStates keys_;
    std::map<std::string, float, std::less<>> axes_;
    std::array<ButtonState, kPointerButtons> pointerButtons_{};
    Vec2 pointerPosition_;
    Vec3 tilt_;
    InputDevice lastDevice_ = InputDevice::None;
    bool mouseActsAsFinger_ = true;
    // The default portrait window until the source says otherwise.
    int screenWidth_ = 450;
    int screenHeight_ = 800;
    std::vector<InputEvent>* recorder_ = nullptr;
    void record(InputEvent::Kind kind, int id, std::string_view name, Vec3 value) {
        if (recorder_) recorder_->push_back({kind, id, std::string(name), value});
    }
};

}  // namespace engine
