#pragma once
// Renders a whole sound recipe (an event or a clip) into a mono buffer,
// its gain applied. A looping sound comes out seamless: its end is
// crossfaded into its start.
#include "platform/audio/SampleBuffer.hpp"
#include "platform/audio/SoundRecipe.hpp"

namespace engine::audio {

SampleBuffer renderSound(const SoundRecipe& recipe);

}  // namespace engine::audio
