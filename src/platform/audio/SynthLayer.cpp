/*
 * Renders one layer by running an oscillator through a filter and shaping the result with an
 * envelope, in blocks of up to kControlFrames samples. Pitch, cutoff and tremolo are worked out
 * once per block by controlsAt, while the oscillator's phase and the filter's state carry over
 * from block to block. The result is added to the target, so layers can share a buffer that starts
 * out silent.
 */
#include "platform/audio/SynthLayer.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/audio/AudioFormat.hpp"
#include "platform/audio/SynthEnvelope.hpp"
#include "platform/audio/SynthFilter.hpp"
#include "platform/audio/SynthOscillator.hpp"

namespace engine::audio {
namespace {

// Pitch, cutoff and tremolo move at this many samples a step: fast enough
// that no step is heard, and it keeps pow and tan out of the sample loop.
constexpr std::size_t kControlFrames = 32;

// The note's held time counts only when the layer's duration is negative and the note's is not.
float heldSeconds(const LayerRecipe& layer, const LayerNote& note) {
    return layer.duration < 0 && note.held >= 0 ? note.held : layer.heldSeconds();
}

float sweep(float start, float end, float x, Sweep shape) {
    // Equal ends return early, which also keeps 0 / 0 out of the exponential sweep. That sweep
    // moves by equal ratios: 200 to 800 is at 400 halfway.
    if (start == end) return start;
    if (shape == Sweep::Linear) return start + (end - start) * x;
    return start * std::pow(end / start, x);
}

struct Controls {
    float frequency;
    float cutoff;
    float tremolo;
};

Controls controlsAt(const LayerRecipe& layer, const LayerNote& note, float t, float length) {
    // Without a sweep time of its own, the pitch sweep spans the whole layer; with a shorter one,
    // pitch stays at freqEnd afterwards.
    const float sweepLength = layer.sweepTime > 0 ? layer.sweepTime : length;
    const float x = sweepLength > 0 ? std::fmin(t / sweepLength, 1.0f) : 1.0f;
    float frequency = sweep(layer.freqStart, layer.freqEnd, x, layer.sweep) * note.pitch;
    if (layer.vibratoDepth > 0)
        frequency *= std::exp2(layer.vibratoDepth * SynthOscillator::sine(layer.vibratoRate * t) / 12.0f);
    const float y = length > 0 ? std::fmin(t / length, 1.0f) : 1.0f;
    const float cutoff = sweep(layer.filter.cutoffStart, layer.filter.cutoffEnd, y, Sweep::Exponential);
    float tremolo = 1.0f;
    if (layer.tremoloDepth > 0) {
        // The quarter-cycle offset starts the sine at its peak, so tremolo begins at full level; a
        // depth of 0.4 dips to 0.6 half a cycle later.
        const float wobble = 0.5f - 0.5f * SynthOscillator::sine(layer.tremoloRate * t + 0.25f);
        tremolo -= layer.tremoloDepth * wobble;
    }
    return {frequency, cutoff, tremolo};
}

}  // namespace

float layerSeconds(const LayerRecipe& layer, const LayerNote& note) {
    if (note.sustain > 0) return note.sustain;
    return heldSeconds(layer, note) + layer.envelope.release;
}

void renderLayer(const LayerRecipe& layer, const LayerNote& note, const LayerTarget& target) {
    const std::size_t start = target.offset + static_cast<std::size_t>(std::lround(layer.delay * kSampleRate));
    // Must come before the subtraction below, which is unsigned and would wrap to a huge count.
    if (start >= target.frames) return;
    const float length = layerSeconds(layer, note);
    const std::size_t frames =
        std::min(static_cast<std::size_t>(std::ceil(length * kSampleRate)), target.frames - start);
    const SynthEnvelope envelope(layer.envelope, heldSeconds(layer, note));
    SynthOscillator oscillator(layer.wave, layer.duty, layer.seed);
    SynthFilter filter(layer.filter.type, layer.filter.q);
    const float level = layer.gain * note.velocity;
    const float dt = 1.0f / static_cast<float>(kSampleRate);
    float* out = target.samples + start;
    std::array<float, kControlFrames> block;
    for (std::size_t first = 0; first < frames; first += kControlFrames) {
        const std::size_t n = std::min(kControlFrames, frames - first);
        const float t0 = static_cast<float>(first) * dt;
        const Controls controls = controlsAt(layer, note, t0, length);
        if (layer.filter.type != FilterType::None) filter.setCutoff(controls.cutoff);
        oscillator.fill(block.data(), n, controls.frequency);
        filter.process(block.data(), n);
        // The envelope too moves at the control rate, in straight lines
        // between control points: close enough to its curve, and it lets the
        // loop below run four samples at a time.
        const float gain = controls.tremolo * level;
        const float from = note.sustain > 0 ? 1.0f : envelope.at(t0);
        // Taken at the block's real end, where the next block begins, so the straight pieces join
        // up even after a short block.
        const float to = note.sustain > 0 ? 1.0f : envelope.at(t0 + static_cast<float>(n) * dt);
        const float slope = (to - from) / static_cast<float>(n);
        for (std::size_t i = 0; i < n; ++i) out[first + i] += block[i] * (from + slope * static_cast<float>(i)) * gain;
    }
}

}  // namespace engine::audio
