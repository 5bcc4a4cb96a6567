#pragma once
// One oscillator: a phase running from 0 to 1 and a waveform read at it.
// Square and saw waves are corrected at their jumps (polyBLEP) so that high
// notes stay clean instead of aliasing into a fizz.
#include <cstddef>
#include <cstdint>

#include "platform/audio/SoundRecipe.hpp"
#include "platform/audio/SynthNoise.hpp"

namespace engine::audio {

class SynthOscillator {
public:
    SynthOscillator(Waveform wave, float duty, std::uint32_t seed);

    // Writes the next `frames` samples at `frequency` Hz. For noise the
    // frequency is the rate at which a new random value is held (grittier
    // when low); 0 gives white noise.
    void fill(float* out, std::size_t frames, float frequency);

    // sin(2 pi phase), from a table.
    static float sine(float phase);

private:
    void fillNoise(float* out, std::size_t frames, float increment);

    Waveform wave_;
    float duty_;
    float phase_ = 0;
    SynthNoise random_;
    float held_ = 0;
    bool holding_ = false;
};

}  // namespace engine::audio
