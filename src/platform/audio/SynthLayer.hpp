#pragma once
// Renders one layer of a recipe, added into a mono buffer.
#include <cstddef>

#include "platform/audio/SoundRecipe.hpp"

namespace engine::audio {

struct LayerNote {
    float pitch = 1;     // multiplies the layer's frequencies (a note's Hz for instruments)
    float held = -1;     // seconds the note is held when the layer sets no duration; below 0: the layer's own
    float velocity = 1;  // level
    float sustain = 0;   // above 0: no envelope, full level for this many seconds (loops)
};

struct LayerTarget {
    float* samples;
    std::size_t frames;
    std::size_t offset = 0;  // frame where the layer's time 0 falls (its delay is added to this)
};

// Seconds from the layer's time 0 (after its delay) to its last sound.
float layerSeconds(const LayerRecipe& layer, const LayerNote& note);

void renderLayer(const LayerRecipe& layer, const LayerNote& note, const LayerTarget& target);

}  // namespace engine::audio
