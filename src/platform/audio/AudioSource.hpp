#pragma once
// A plain audio source, as the clip player uses them: it plays one named
// clip of the sound bank at a pitch and volume, once or looping. Sources do
// not go through the buses: their volume is the whole of their level.
// A source owns its place in the sound system and gives it back when it
// goes; a default source is invalid and does nothing.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace audio {
class AudioCore;
}

class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    bool valid() const;

    // A clip the bank does not have leaves the source silent (with a warning).
    void setClip(std::string_view name);
    std::string clip() const;
    void setPitch(float pitch);  // playback speed: 2 is an octave up
    float pitch() const;
    void setLoop(bool loop);
    bool loop() const;
    void setVolume(float linear);  // 0..1
    float volume() const;

    // Plays the clip from its start (again, if it was playing).
    void play();
    void stop();
    bool isPlaying() const;

private:
    friend class AudioSystem;
    AudioSource(std::weak_ptr<audio::AudioCore> core, std::uint32_t id) : core_(std::move(core)), id_(id) {}
    void reset();

    std::weak_ptr<audio::AudioCore> core_;
    std::uint32_t id_ = 0;
};

}  // namespace engine
