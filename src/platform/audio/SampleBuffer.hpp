#pragma once
// Synthesised sound held in memory: mono (effects, clips) or interleaved
// stereo (music stems), at kSampleRate.
#include <cstddef>
#include <vector>

namespace engine::audio {

struct SampleBuffer {
    int channels = 1;
    std::vector<float> samples;

    std::size_t frames() const { return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0; }
};

}  // namespace engine::audio
