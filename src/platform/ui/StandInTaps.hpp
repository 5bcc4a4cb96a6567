#pragma once
// Presses on a stand-in screen. A button is pressed by a press that begins on
// it and is released on it, however the finger wanders in between; a press
// anywhere else is simply swallowed. One press at a time: a second finger
// while one is down does nothing. The mouse counts only while no finger
// touches, as for the game's interface.
#include <cstddef>
#include <optional>
#include <span>

#include "platform/ui/Canvas.hpp"
#include "platform/ui/StandInScreen.hpp"

namespace engine {

class InputState;

class StandInTaps {
public:
    static constexpr int kMouse = -1;

    // This frame's touches and mouse against the buttons (in canvas units,
    // fitted by `fit`): the index of the button pressed, if one was.
    std::optional<size_t> update(const InputState& input, std::span<const StandInButton> buttons, const CanvasFit& fit);
    // The button under a press that is still down and began on it.
    std::optional<size_t> held() const { return over_ ? button_ : std::nullopt; }
    // Lets go of the press without pressing anything.
    void reset();

private:
    void begin(int pointer, Vec2 at);
    void move(int pointer, Vec2 at);
    // True when the press ends on the button it began on.
    bool end(int pointer, Vec2 at);
    std::optional<size_t> buttonAt(Vec2 screenPoint) const;

    std::span<const StandInButton> buttons_;
    CanvasFit fit_;
    std::optional<int> pointer_;
    std::optional<size_t> button_;  // the button the press began on
    bool over_ = false;
};

}  // namespace engine
