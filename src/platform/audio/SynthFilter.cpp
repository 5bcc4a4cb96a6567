#include "platform/audio/SynthFilter.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.hpp"

namespace engine::audio {

// The trapezoidal (zero-delay feedback) form: it stays stable and in tune
// right up to the top of the band, which the classic form does not.
SynthFilter::SynthFilter(FilterType type, float q) : type_(type), k_(1.0f / q) { setCutoff(1000); }

void SynthFilter::setCutoff(float hz) {
    const float nyquistSafe = static_cast<float>(kSampleRate) * 0.45f;
    const float fc = std::clamp(hz, 10.0f, nyquistSafe);
    if (fc == cutoff_) return;
    cutoff_ = fc;
    const float g = std::tan(static_cast<float>(M_PI) * fc / static_cast<float>(kSampleRate));
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

// One pass of the filter over a block; `Output` picks the response.
template <class Output>
void runFilter(float* samples, std::size_t frames, float a1, float a2, float a3, float& ic1, float& ic2, Output output) {
    for (std::size_t i = 0; i < frames; ++i) {
        const float x = samples[i];
        const float v3 = x - ic2;
        const float v1 = a1 * ic1 + a2 * v3;
        const float v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2.0f * v1 - ic1;
        ic2 = 2.0f * v2 - ic2;
        samples[i] = output(x, v1, v2);
    }
}

// The state is copied in and out: kept in members, it would be written back
// every sample, since the samples could (for all the compiler knows) alias it.
void SynthFilter::process(float* samples, std::size_t frames) {
    const float k = k_;
    float ic1 = ic1_, ic2 = ic2_;
    switch (type_) {
        case FilterType::Lowpass:
            runFilter(samples, frames, a1_, a2_, a3_, ic1, ic2, [](float, float, float low) { return low; });
            break;
        case FilterType::Highpass:
            runFilter(samples, frames, a1_, a2_, a3_, ic1, ic2, [k](float x, float band, float low) { return x - k * band - low; });
            break;
        case FilterType::Bandpass:  // scaled to unity gain at the centre, whatever the q
            runFilter(samples, frames, a1_, a2_, a3_, ic1, ic2, [k](float, float band, float) { return k * band; });
            break;
        case FilterType::None: break;
    }
    ic1_ = ic1;
    ic2_ = ic2;
}

}  // namespace engine::audio
