#pragma once
// Adds up the playing voices into interleaved stereo: effects and music each
// through their bus volume, both through the master volume, the clip
// player's sources straight out. The device thread calls mix(); everything
// else is called on the game's thread while the backend's lock is held.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/audio/AudioFormat.hpp"
#include "platform/audio/Ramp.hpp"
#include "platform/audio/Voice.hpp"

namespace engine::audio {

enum class BusId { Master, Music, Sfx };

class Mixer {
public:
    using VoiceId = std::uint32_t;  // 0 is never a voice
    static constexpr std::size_t kMaxVoices = 64;

    Mixer();

    // Takes the voice on. When all voices are busy, the oldest effect is cut
    // to make room.
    VoiceId add(std::unique_ptr<Voice> voice);
    Voice* find(VoiceId id);
    // The voice exists and has not ended.
    bool playing(VoiceId id) const;
    // Drops every voice that has ended.
    void reap();
    std::size_t voiceCount() const { return voices_.size(); }

    void setVolume(BusId bus, float volume);
    float volume(BusId bus) const { return busRamp(bus).target(); }

    // Writes `frames` interleaved stereo frames into `out`.
    void mix(float* out, std::size_t frames);
    // Lets `frames` pass with nothing heard.
    void skip(std::size_t frames);

private:
    struct Slot {
        VoiceId id;
        std::unique_ptr<Voice> voice;
    };

    const Ramp& busRamp(BusId bus) const;
    Ramp& busRamp(BusId bus);
    void mixBlock(float* out, std::size_t frames);
    void makeRoom();

    std::vector<Slot> voices_;
    VoiceId nextId_ = 1;
    Ramp master_{1.0f};
    Ramp music_{1.0f};
    Ramp sfx_{1.0f};
    std::array<float, kBlockFrames * kChannels> musicBus_{};
    std::array<float, kBlockFrames * kChannels> sfxBus_{};
    std::array<float, kBlockFrames * kChannels> directBus_{};
};

}  // namespace engine::audio
