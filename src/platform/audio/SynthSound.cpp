#include "platform/audio/SynthSound.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioFormat.hpp"
#include "platform/audio/SynthLayer.hpp"

namespace engine::audio {
namespace {

constexpr float kLoopSeam = 0.05f;  // seconds of crossfade where a loop meets itself

std::size_t framesOf(float seconds) { return static_cast<std::size_t>(std::ceil(seconds * kSampleRate)); }

SampleBuffer renderOneShot(const SoundRecipe& recipe) {
    float seconds = 0;
    for (const LayerRecipe& layer : recipe.layers) seconds = std::max(seconds, layer.delay + layerSeconds(layer, {}));
    SampleBuffer out;
    out.samples.assign(framesOf(seconds) + 1, 0.0f);
    for (const LayerRecipe& layer : recipe.layers) renderLayer(layer, {}, {out.samples.data(), out.samples.size()});
    return out;
}

// Renders a little past one pass, then lays that overhang over the start
// with an equal-power crossfade, so the loop has no seam to click at.
SampleBuffer renderLoop(const SoundRecipe& recipe) {
    const std::size_t frames = framesOf(recipe.length);
    const std::size_t seam = std::min(framesOf(kLoopSeam), frames / 4);
    std::vector<float> long_(frames + seam, 0.0f);
    LayerNote note;
    note.sustain = static_cast<float>(long_.size()) / kSampleRate;
    for (const LayerRecipe& layer : recipe.layers) renderLayer(layer, note, {long_.data(), long_.size()});
    SampleBuffer out;
    out.samples.assign(long_.begin(), long_.begin() + static_cast<long>(frames));
    for (std::size_t i = 0; i < seam; ++i) {
        const float x = (static_cast<float>(i) + 0.5f) / static_cast<float>(seam) * static_cast<float>(M_PI) * 0.5f;
        out.samples[i] = out.samples[i] * std::sin(x) + long_[frames + i] * std::cos(x);
    }
    return out;
}

}  // namespace

SampleBuffer renderSound(const SoundRecipe& recipe) {
    SampleBuffer out = recipe.loop ? renderLoop(recipe) : renderOneShot(recipe);
    for (float& s : out.samples) s *= recipe.gain;
    return out;
}

}  // namespace engine::audio
