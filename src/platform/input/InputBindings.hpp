#pragma once
// What the physical controls mean to a game: its virtual buttons and axes,
// each bound to keys (by lower-case name: "space", "a", "left") and to a game
// controller's buttons and left stick. The game declares them; the desktop's
// input source reads the devices through them.
#include <string>
#include <vector>

namespace engine {

// A controller input that is either held or not.
enum class PadInput {
    A, B, X, Y,
    DpadUp, DpadDown, DpadLeft, DpadRight,
    StickUp, StickDown, StickLeft, StickRight,  // the left stick pushed well over
};

// A controller's left stick along one direction, as an axis value.
enum class PadStick { None, LeftX, LeftY };

struct VirtualButton {
    std::string name;
    std::vector<std::string> keys;
    std::vector<PadInput> pad;
};

// -1 while a negative control is held, +1 while a positive one is (0 when
// both or neither); with no control held, the stick's value.
struct VirtualAxis {
    std::string name;
    std::vector<std::string> negativeKeys, positiveKeys;
    std::vector<PadInput> negativePad, positivePad;
    PadStick stick = PadStick::None;
};

struct InputBindings {
    std::vector<VirtualButton> buttons;
    std::vector<VirtualAxis> axes;
};

}  // namespace engine
