#pragma once
// A state-variable filter (low, high or band pass, 12 dB an octave) whose
// cutoff can move while it runs; a high q makes it ring at the cutoff.
#include <cstddef>

#include "platform/audio/SoundRecipe.hpp"

namespace engine::audio {

class SynthFilter {
public:
    SynthFilter(FilterType type, float q);

    void setCutoff(float hz);
    // Filters `frames` samples in place.
    void process(float* samples, std::size_t frames);

private:
    FilterType type_;
    float k_;  // 1 / q
    float cutoff_ = -1;
    float a1_ = 0, a2_ = 0, a3_ = 0;
    float ic1_ = 0, ic2_ = 0;
};

}  // namespace engine::audio
