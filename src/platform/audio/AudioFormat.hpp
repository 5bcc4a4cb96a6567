#pragma once
// The one sample format the sound code works in, from synthesis to the device.
#include <cstddef>

namespace engine::audio {

constexpr int kSampleRate = 48000;
constexpr int kChannels = 2;  // output is interleaved stereo: L R L R ...
// The mixer works in blocks of this many frames so that its scratch memory
// is fixed and nothing is allocated on the device's thread.
constexpr std::size_t kBlockFrames = 256;

}  // namespace engine::audio
