#pragma once
// A value that slides linearly to its target at a fixed rate: fades, bus
// volumes and music crossfades, so that no change ever clicks.
#include <cmath>
#include <cstddef>

#include "platform/audio/AudioFormat.hpp"

namespace engine::audio {

class Ramp {
public:
    explicit Ramp(float value = 0) : value_(value), target_(value) {}

    // Slides to `target`, taking `seconds` for a full 0..1 swing (0: at once).
    void slideTo(float target, float seconds) {
        target_ = target;
        if (seconds <= 0) {
            value_ = target;
            step_ = 0;
            return;
        }
        step_ = 1.0f / (seconds * static_cast<float>(kSampleRate));
    }
    // Slides to `target` so that it arrives in `seconds` from where it is now.
    void arriveIn(float target, float seconds) {
        const float distance = std::fabs(target - value_);
        slideTo(target, distance > 0 ? seconds / distance : 0);
    }
    void jumpTo(float value) { value_ = target_ = value; step_ = 0; }

    float next() {
        if (value_ != target_) moveBy(step_);
        return value_;
    }
    // Advances `frames` samples at once.
    void skip(std::size_t frames) {
        if (value_ != target_) moveBy(step_ * static_cast<float>(frames));
    }

    float value() const { return value_; }
    float target() const { return target_; }
    bool settled() const { return value_ == target_; }

private:
    void moveBy(float amount) {
        if (value_ < target_) value_ = std::fmin(value_ + amount, target_);
        else value_ = std::fmax(value_ - amount, target_);
    }

    float value_;
    float target_;
    float step_ = 0;
};

}  // namespace engine::audio
