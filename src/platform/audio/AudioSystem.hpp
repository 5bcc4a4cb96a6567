#pragma once
// The game's sound: events by path (one-shots, held effects and the music
// with its parameters), three buses, and plain sources for the clip player.
// Every sound is synthesised from the sound bank when the system is made.
// Nothing here throws at the game: an unknown path or no sound device means
// no sound and a warning in the log.
//
// The host makes one and hands it to the game, which hands it to the scene
// (Services.hpp); tests make their own headless ones.
#include <memory>
#include <string_view>

#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Bus.hpp"
#include "platform/audio/EventInstance.hpp"
#include "platform/audio/SoundBank.hpp"

namespace engine {

namespace audio {
class AudioBackend;
class AudioCore;
class HeadlessAudio;
}  // namespace audio

class AudioSystem {
public:
    AudioSystem(audio::SoundBank bank, std::unique_ptr<audio::AudioBackend> backend);
    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // What a headless system keeps of the calls made to it: a test looks at
    // them; a run of the program, which may last for hours, keeps none.
    enum class Calls { Kept, Forgotten };
    // No device, the sound rendered on demand, and the calls kept or not.
    static std::unique_ptr<AudioSystem> headless(audio::SoundBank bank, Calls calls = Calls::Kept);
    // The default sound device; headless (keeping no calls), with a warning,
    // when there is none.
    static std::unique_ptr<AudioSystem> withDevice(audio::SoundBank bank);

    // An instance of the event at `path`; invalid (and a warning, once per
    // path) when the bank has no such event.
    EventInstance createInstance(std::string_view path);
    // Plays the event once, keeping no handle.
    void playOneShot(std::string_view path);
    // Invalid (and a warning, once per path) for a path that names no bus.
    Bus bus(std::string_view path);
    AudioSource createSource();

    // Once a frame, with the frame's real time: headless, time passes for
    // the sounds; on a device, sounds that have ended are let go.
    void update(float realDeltaSeconds);

    bool hasDevice() const;
    // The headless backend, for tests and tools; null on a device.
    audio::HeadlessAudio* headlessBackend();
    const audio::SoundBank& bank() const;

private:
    std::shared_ptr<audio::AudioCore> core_;
};

}  // namespace engine
