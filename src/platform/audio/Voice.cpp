/*
 * Lays a fade and a volume over the raw samples a subclass produces. Mixing and skipping move the
 * sound and both ramps on by the same frames, so a skipped voice resumes where it would have been.
 */
#include "platform/audio/Voice.hpp"

#include <algorithm>
#include <array>

#include "platform/audio/AudioFormat.hpp"

namespace engine::audio {
namespace {

constexpr float kShortestFade = 0.003f;   // seconds: short enough to be immediate, long enough not to click
constexpr float kVolumeGlide = 0.02f;     // seconds for a volume change

}  // namespace

Voice::Voice(VoiceGroup group, float fadeInSeconds) : group_(group) {
    if (fadeInSeconds > 0) fade_.slideTo(1.0f, fadeInSeconds);
    else fade_.jumpTo(1.0f);
}

void Voice::mixInto(float* bus, std::size_t frames) {
    if (finished_) return;
    std::array<float, kBlockFrames * kChannels> block;
    frames = std::min(frames, kBlockFrames);
    const bool more = produce(block.data(), frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const float gain = fade_.next() * volume_.next();
        bus[2 * i] += block[2 * i] * gain;
        bus[2 * i + 1] += block[2 * i + 1] * gain;
    }
    // Set only after the mixing, since the last block can still hold sound before its trailing
    // silence.
    if (!more) finished_ = true;
    checkFadedOut();
}

void Voice::skip(std::size_t frames) {
    if (finished_) return;
    const bool more = advance(frames);
    fade_.skip(frames);
    volume_.skip(frames);
    if (!more) finished_ = true;
    checkFadedOut();
}

void Voice::stop(float fadeSeconds) {
    stopping_ = true;
    // Even stop(0) ramps down over 3 ms.
    fade_.arriveIn(0.0f, std::max(fadeSeconds, kShortestFade));
}

void Voice::setVolume(float volume) { volume_.arriveIn(volume, kVolumeGlide); }

void Voice::checkFadedOut() {
    // A fade-in may stand at zero too, so only a stopping voice ends here.
    if (stopping_ && fade_.value() <= 0.0f) finished_ = true;
}

}  // namespace engine::audio
