#pragma once
// Composes and renders one music theme: every track's pattern played over
// the chord progression, into two stereo loops of the same length.
#include "platform/audio/MusicRecipe.hpp"
#include "platform/audio/SampleBuffer.hpp"

namespace engine::audio {

struct ThemeStems {
    SampleBuffer calm;   // heard all the time
    SampleBuffer drive;  // laid over the calm stem while a run is on
};

ThemeStems renderTheme(const ThemeRecipe& theme);
// Frames of the theme's loop, as renderTheme makes it, without rendering.
std::size_t themeFrames(const ThemeRecipe& theme);

// Hz of a MIDI note number.
float noteFrequency(float midi);

}  // namespace engine::audio
