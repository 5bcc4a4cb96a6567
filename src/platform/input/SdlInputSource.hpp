#pragma once
// The desktop's input: SDL events turned into the frame's input state.
//   touches     SDL finger events, in canvas pixels from the bottom-left
//   pointer     the mouse; with `mouseAsTouch` the left button also acts as a finger.
//               A finger is never pointer button 0: SDL's mouse echo of a touch is
//               dropped, so a tap is seen once, as a touch (the game's touch
//               schemes read touches; the pointer path is for a real mouse).
//   keys        by lower-case name ("space", "a", "left", "f1")
//   virtual buttons and axes
//               the game's (InputBindings.hpp), from keys and game controllers
//   tilt        the accelerometer, when the device has one
// The host pumps SDL's events and hands each to handle(); the game's frame
// then calls poll() after starting the input frame, which applies them in order.
// rumble() plays a haptic pattern on every open controller that can rumble.
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/input/InputBindings.hpp"
#include "platform/input/InputSource.hpp"
#include "platform/math/Letterbox.hpp"

union SDL_Event;
struct SDL_KeyboardEvent;
struct _SDL_GameController;
struct _SDL_Sensor;

namespace engine {

struct RumblePattern;

class SdlInputSource : public InputSource {
public:
    struct Options {
        bool mouseAsTouch = false;
        InputBindings bindings;
    };

    explicit SdlInputSource(Options options);
    ~SdlInputSource() override;
    SdlInputSource(const SdlInputSource&) = delete;
    SdlInputSource& operator=(const SdlInputSource&) = delete;

    // Window coordinates to canvas pixels; the host keeps it current.
    void setLetterbox(const Letterbox& windowBox) { box_ = windowBox; }
    void handle(const SDL_Event& event);
    void poll(uint64_t frame, InputState& state) override;
    // With no controller (or none that rumbles) it does nothing.
    void rumble(const RumblePattern& pattern);

private:
    using Action = std::function<void(InputState&)>;
    void handleKey(const SDL_KeyboardEvent& key, bool down);
    void handleMouse(const SDL_Event& event);
    void handleFinger(const SDL_Event& event);
    void handleController(const SDL_Event& event);
    void updateVirtualInputs(InputState& state);
    Vec2 canvasPoint(Vec2 windowPoint) const;
    int fingerSlot(int64_t sdlFinger);
    void releaseFinger(int64_t sdlFinger);
    bool keyHeld(const std::string& name) const { return heldKeys_.contains(name); }
    bool padHeld(PadInput input) const;
    bool anyHeld(const std::vector<std::string>& keys, const std::vector<PadInput>& pad) const;

    Options options_;
    Letterbox box_;
    std::vector<Action> queued_;
    std::set<std::string, std::less<>> heldKeys_;
    std::map<int64_t, int> fingers_;  // SDL finger id -> our finger id
    std::map<int32_t, _SDL_GameController*> controllers_;
    _SDL_Sensor* accelerometer_ = nullptr;
    Vec2 stick_;
    std::set<int> padButtons_;               // SDL controller buttons held
    std::vector<bool> buttonsHeld_;          // per virtual button, as last told to the input state
    bool mouseTouching_ = false;
};

}  // namespace engine
