/*
 * Builds a new set of bindings and returns it by value: two buttons, each with several keys and
 * pad inputs, and one axis that joins opposing keys, pad directions and the stick.
 */
#include "player/Controls.hpp"

engine::InputBindings playerControls() {
    using engine::PadInput;
    engine::InputBindings b;
    b.buttons.push_back({"Jump", {"space", "w", "up"}, {PadInput::A}});
    b.buttons.push_back({"KorvoDown", {"s", "down"}, {PadInput::DpadDown, PadInput::StickDown}});
    engine::VirtualAxis horizontal;
    horizontal.name = "Horizontal";
    horizontal.negativeKeys = {"a", "left"};
    horizontal.positiveKeys = {"d", "right"};
    horizontal.negativePad = {PadInput::DpadLeft};
    horizontal.positivePad = {PadInput::DpadRight};
    horizontal.stick = engine::PadStick::LeftX;
    b.axes.push_back(horizontal);
    return b;
}
