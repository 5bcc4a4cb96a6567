#pragma once
// Plays a synthesised buffer once or round and round, at a pitch (a
// playback speed: 2 is an octave up and twice as short).
#include <memory>

#include "platform/audio/SampleBuffer.hpp"
#include "platform/audio/Voice.hpp"

namespace engine::audio {

class SampleVoice : public Voice {
public:
    SampleVoice(std::shared_ptr<const SampleBuffer> samples, VoiceGroup group, bool loop, float fadeInSeconds);

    void setPitch(float pitch);
    void setLoop(bool loop) { loop_ = loop; }

protected:
    bool produce(float* out, std::size_t frames) override;
    bool advance(std::size_t frames) override;

private:
    std::shared_ptr<const SampleBuffer> samples_;
    bool loop_;
    double position_ = 0;
    double rate_ = 1;
};

}  // namespace engine::audio
