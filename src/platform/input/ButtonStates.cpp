/*
 * Tracks named buttons in a map where a press or release creates the entry on first use, while a
 * query for an unknown name returns a shared untouched state and adds nothing.
 */
#include "platform/input/ButtonStates.hpp"

namespace engine {

void ButtonStates::press(std::string_view name) { slot(name).press(); }

void ButtonStates::release(std::string_view name) { slot(name).release(); }

void ButtonStates::advanceFrame() {
    for (auto& [name, state] : states_) state.advanceFrame();
}

const ButtonState& ButtonStates::get(std::string_view name) const {
    static const ButtonState untouched;
    const auto it = states_.find(name);
    return it == states_.end() ? untouched : it->second;
}

ButtonState& ButtonStates::slot(std::string_view name) {
    auto it = states_.find(name);
    // Lookup takes the view as it is; only a new name is copied into a string.
    if (it == states_.end()) it = states_.emplace(std::string(name), ButtonState{}).first;
    return it->second;
}

}  // namespace engine
