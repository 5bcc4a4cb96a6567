#pragma once
// Where the mixed sound goes: a sound device, or nowhere (headless). The
// sound system talks to the mixer only while holding the backend's lock,
// because a device mixes on a thread of its own.
#include <string>

#include "platform/audio/AudioRecord.hpp"

namespace engine::audio {

class Mixer;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // Starts taking sound from `mixer`, until detach().
    virtual void attach(Mixer& mixer) = 0;
    virtual void detach() = 0;
    virtual void lock() {}
    virtual void unlock() {}
    // Notes what the game asked for (only the headless backend keeps it).
    virtual void record(const AudioRecord&) {}
    // Lets game time pass where no device takes the sound away.
    virtual void advance(double /*seconds*/) {}
    virtual bool hasDevice() const = 0;
    // For the log: "sound device ..." or "no sound device".
    virtual std::string describe() const = 0;
};

// Holds the backend's lock for one scope.
class MixerLock {
public:
    explicit MixerLock(AudioBackend& backend) : backend_(backend) { backend_.lock(); }
    ~MixerLock() { backend_.unlock(); }
    MixerLock(const MixerLock&) = delete;
    MixerLock& operator=(const MixerLock&) = delete;

private:
    AudioBackend& backend_;
};

}  // namespace engine::audio
