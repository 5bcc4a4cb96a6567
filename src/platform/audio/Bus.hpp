#pragma once
// A handle to a mixing bus: "bus:/Master" (everything the events play),
// "bus:/Master/Music" and "bus:/Master/SFX". Volumes are linear factors from
// 0 (silent) to 1 (full); a change glides over a few milliseconds.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

namespace audio {
class AudioCore;
}

class Bus {
public:
    Bus() = default;

    // False for a path that names no bus (and a default handle).
    bool valid() const;
    void setVolume(float linear);
    // The volume last set (1 at start); 0 for an invalid bus.
    float volume() const;

private:
    friend class AudioSystem;
    Bus(std::weak_ptr<audio::AudioCore> core, int index) : core_(std::move(core)), index_(index) {}

    std::weak_ptr<audio::AudioCore> core_;
    int index_ = -1;
};

}  // namespace engine
