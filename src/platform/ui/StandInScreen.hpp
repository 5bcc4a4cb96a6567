#pragma once
// One of the desktop's stand-ins for a screen the phone's platform would show
// over the game (the video player, the store's purchase sheet): whether it is
// up, the buttons it offers, and its drawing. Each lays itself out on the
// portrait canvas, fitted into the screen the way the game's own interface is.
#include <cstddef>
#include <optional>
#include <span>

#include "platform/math/Rect.hpp"

namespace engine {

class StandInCanvas;

struct StandInButton {
    Rect rect;  // canvas units
    const char* label;
    Color face;
};

class StandInScreen {
public:
    static constexpr Vec2 kCanvas{450, 800};

    virtual ~StandInScreen() = default;
    virtual bool shown() const = 0;
    virtual std::span<const StandInButton> buttons() const = 0;
    // The player pressed (pressed and released on) buttons()[index].
    virtual void press(size_t index) = 0;
    // `held`: the button under a press that is still down, drawn pressed.
    virtual void draw(StandInCanvas& canvas, std::optional<size_t> held) const = 0;
};

}  // namespace engine
