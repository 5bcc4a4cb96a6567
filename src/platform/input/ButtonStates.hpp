#pragma once
// Down / held / up bookkeeping for buttons and keys known by name.
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// One button across frames. A press and a release inside the same frame still
// report both "down" and "up" for that frame, so a quick tap is never lost.
struct ButtonState {
    bool held = false;
    bool down = false;  // went down this frame
    bool up = false;    // went up this frame

    void press() {
        if (held) return;  // key repeat is not a new press
        held = true;
        down = true;
    }
    void release() {
        if (!held) return;
        held = false;
        up = true;
    }
    void advanceFrame() { down = up = false; }
};

class ButtonStates {
public:
    void press(std::string_view name);
    void release(std::string_view name);
    // Forgets this frame's edges; what is held stays held.
    void advanceFrame();

    bool down(std::string_view name) const { return get(name).down; }
    bool held(std::string_view name) const { return get(name).held; }
    bool up(std::string_view name) const { return get(name).up; }

private:
    const ButtonState& get(std::string_view name) const;
    ButtonState& slot(std::string_view name);

    // A handful of names; std::less<> finds by string_view without allocating.
    std::map<std::string, ButtonState, std::less<>> states_;
};

}  // namespace engine
