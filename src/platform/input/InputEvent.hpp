#pragma once
// One filling call made on the input state, as a value: what a recording
// stores and a replay applies again.
#include <string>

#include "platform/math/Math.hpp"

namespace engine {

struct InputEvent {
    enum class Kind {
        TouchBegin, TouchMove, TouchEnd, TouchCancel,
        ButtonPress, ButtonRelease, Axis,
        KeyPress, KeyRelease,
        PointerPress, PointerRelease, PointerMove,
        Tilt, ScreenSize,
    };
    Kind kind = Kind::TouchBegin;
    int id = 0;        // finger, pointer button, or screen width
    std::string name;  // button, axis or key
    Vec3 value;        // position, axis value in x, tilt, or screen height in x
    bool operator==(const InputEvent&) const = default;
};

const char* inputEventName(InputEvent::Kind kind);
// The kind with that name; false for a name that is none.
bool inputEventKind(const std::string& name, InputEvent::Kind& out);

}  // namespace engine
