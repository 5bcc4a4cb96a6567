/*
 * Moves the mixer on only when asked, by skipping frames or by mixing them into a returned buffer.
 */
#include "platform/audio/HeadlessAudio.hpp"

#include <cmath>

#include "platform/audio/AudioFormat.hpp"
#include "platform/audio/Mixer.hpp"

namespace engine::audio {

void HeadlessAudio::advance(double seconds) {
    // Written as a negation so that NaN is turned away too.
    if (mixer_ == nullptr || !(seconds > 0)) return;
    // The fraction carries over: steps of 1/256 s, 187.5 frames, pass as 187, then 188.
    pendingFrames_ += seconds * kSampleRate;
    const double whole = std::floor(pendingFrames_);
    pendingFrames_ -= whole;
    mixer_->skip(static_cast<std::size_t>(whole));
}

std::vector<float> HeadlessAudio::render(double seconds) {
    const auto frames = seconds > 0 ? static_cast<std::size_t>(std::llround(seconds * kSampleRate)) : 0;
    std::vector<float> out(frames * kChannels, 0.0f);
    if (mixer_ != nullptr) mixer_->mix(out.data(), frames);
    return out;
}

}  // namespace engine::audio
