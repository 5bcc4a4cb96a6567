#pragma once
// Where a frame's input comes from: a window's events, a script, a recording
// being replayed, or the bot. The host's frame asks it once, first thing.
#include <cstdint>

namespace engine {

class InputState;

class InputSource {
public:
    virtual ~InputSource() = default;
    // Fills `input` for frame number `frame` (the state was begun for it already).
    virtual void poll(uint64_t frame, InputState& input) = 0;
};

}  // namespace engine
