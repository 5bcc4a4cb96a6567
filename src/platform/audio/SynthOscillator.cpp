#include "platform/audio/SynthOscillator.hpp"

#include <array>
#include <cmath>

#include "platform/audio/AudioFormat.hpp"

namespace engine::audio {
namespace {

constexpr int kTableSize = 2048;
using SineTable = std::array<float, kTableSize + 1>;

// One cycle plus a guard point, so reading between two entries never wraps.
const SineTable& sineTable() {
    static const SineTable table = [] {
        SineTable t{};
        for (int i = 0; i <= kTableSize; ++i) t[static_cast<size_t>(i)] = static_cast<float>(std::sin(2.0 * M_PI * i / kTableSize));
        return t;
    }();
    return table;
}

// sin(2 pi t) for t in [0, 1).
float tableAt(const SineTable& table, float t) {
    const float x = t * kTableSize;
    const auto i = static_cast<std::size_t>(x);
    const float frac = x - static_cast<float>(i);
    return table[i] + (table[i + 1] - table[i]) * frac;
}

// Phase wrapped into [0, 1). std::floor is a library call on plain x86-64.
float wrapped(float phase) {
    phase -= static_cast<float>(static_cast<long>(phase));  // truncates toward zero
    if (phase < 0.0f) phase += 1.0f;
    return phase < 1.0f ? phase : 0.0f;
}

// The polyBLEP residual: smooths a unit jump at phase 0 over one sample each side.
float blep(float t, float dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0f;
    }
    if (t > 1.0f - dt) {
        t = (t - 1.0f) / dt;
        return t * t + t + t + 1.0f;
    }
    return 0.0f;
}

// Runs `shape(t)` over the block, the phase moving `dt` a sample.
template <class Shape>
float run(float* out, std::size_t frames, float phase, float dt, Shape shape) {
    for (std::size_t i = 0; i < frames; ++i) {
        out[i] = shape(phase);
        phase += dt;
        if (phase >= 1.0f) phase -= 1.0f;
    }
    return phase;
}

}  // namespace

SynthOscillator::SynthOscillator(Waveform wave, float duty, std::uint32_t seed)
    : wave_(wave), duty_(duty), random_(seed) {}

float SynthOscillator::sine(float phase) { return tableAt(sineTable(), wrapped(phase)); }

void SynthOscillator::fill(float* out, std::size_t frames, float frequency) {
    const float dt = std::fmin(std::fabs(frequency) / static_cast<float>(kSampleRate), 0.5f);
    const float duty = duty_;
    const SineTable& table = sineTable();
    switch (wave_) {
        case Waveform::Sine: phase_ = run(out, frames, phase_, dt, [&](float t) { return tableAt(table, t); }); break;
        case Waveform::Square:
            phase_ = run(out, frames, phase_, dt, [&](float t) {
                float fall = t + 1.0f - duty;  // the phase measured from the fall at the duty
                if (fall >= 1.0f) fall -= 1.0f;
                return (t < duty ? 1.0f : -1.0f) + blep(t, dt) - blep(fall, dt);
            });
            break;
        case Waveform::Saw:
            phase_ = run(out, frames, phase_, dt, [&](float t) { return 2.0f * t - 1.0f - blep(t, dt); });
            break;
        case Waveform::Triangle:
            phase_ = run(out, frames, phase_, dt, [](float t) { return 1.0f - 4.0f * std::fabs(t - 0.5f); });
            break;
        case Waveform::Noise: fillNoise(out, frames, dt); break;
    }
}

void SynthOscillator::fillNoise(float* out, std::size_t frames, float increment) {
    if (increment <= 0) {
        for (std::size_t i = 0; i < frames; ++i) out[i] = random_.next();
        return;
    }
    float phase = phase_;  // locals: the output could alias the members
    float held = held_;
    for (std::size_t i = 0; i < frames; ++i) {
        phase += increment;
        if (phase >= 1.0f || !holding_) {
            if (phase >= 1.0f) phase -= 1.0f;
            held = random_.next();
            holding_ = true;
        }
        out[i] = held;
    }
    phase_ = phase;
    held_ = held;
}

}  // namespace engine::audio
