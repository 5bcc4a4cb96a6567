#pragma once
// White noise from a small xorshift generator: the same seed gives the same
// hiss on every machine, which keeps rendered sounds and tests repeatable.
#include <cstdint>

namespace engine::audio {

class SynthNoise {
public:
    explicit SynthNoise(std::uint32_t seed) : state_(seed != 0 ? seed : 1) {}

    // Uniform in [-1, 1).
    float next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return static_cast<float>(state_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
    }

private:
    std::uint32_t state_;
};

}  // namespace engine::audio
