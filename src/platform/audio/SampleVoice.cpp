/*
 * Plays a buffer at a variable speed by moving a fractional frame position and blending the two
 * frames around it; a mono buffer goes to both output channels. produce() and advance() move the
 * same position at the same rate, so a voice can pass time unmixed and resume in the right place.
 * Both return false once a sound that does not loop has reached its end.
 */
#include "platform/audio/SampleVoice.hpp"

#include <algorithm>
#include <cmath>

namespace engine::audio {

SampleVoice::SampleVoice(std::shared_ptr<const SampleBuffer> samples, VoiceGroup group, bool loop, float fadeInSeconds)
    : Voice(group, fadeInSeconds), samples_(std::move(samples)), loop_(loop) {}

// The lower bound stays above 0, so the position always moves forward.
void SampleVoice::setPitch(float pitch) { rate_ = std::clamp(static_cast<double>(pitch), 0.05, 8.0); }

bool SampleVoice::produce(float* out, std::size_t frames) {
    const std::size_t length = samples_->frames();
    const double end = static_cast<double>(length);
    const float* data = samples_->samples.data();
    const bool stereo = samples_->channels == 2;
    for (std::size_t i = 0; i < frames; ++i) {
        if (position_ >= end) {
            if (!loop_ || length == 0) {
                // The rest of the block is silenced. An empty buffer ends here even when looping,
                // which keeps fmod from dividing by 0.
                std::fill(out + 2 * i, out + 2 * frames, 0.0f);
                return false;
            }
            // Keeps the overshoot, so the loop stays in time: with 100 frames, 101.5 becomes 1.5.
            position_ = std::fmod(position_, end);
        }
        const auto index = static_cast<std::size_t>(position_);
        const auto frac = static_cast<float>(position_ - static_cast<double>(index));
        // Past the last sample comes the first again in a loop, silence otherwise.
        const std::size_t next = index + 1 < length ? index + 1 : 0;
        const float fade = index + 1 < length || loop_ ? 1.0f : 0.0f;
        if (stereo) {
            for (std::size_t c = 0; c < 2; ++c) {
                const float a = data[2 * index + c];
                const float b = data[2 * next + c] * fade;
                out[2 * i + c] = a + (b - a) * frac;
            }
        } else {
            const float a = data[index];
            const float b = data[next] * fade;
            out[2 * i] = out[2 * i + 1] = a + (b - a) * frac;
        }
        position_ += rate_;
    }
    return loop_ || position_ < end;
}

bool SampleVoice::advance(std::size_t frames) {
    const double length = static_cast<double>(samples_->frames());
    position_ += rate_ * static_cast<double>(frames);
    if (position_ < length) return true;
    if (!loop_ || length == 0) return false;
    position_ = std::fmod(position_, length);
    return true;
}

}  // namespace engine::audio
