#pragma once
// A handle to one playing (or ready) copy of a sound event. Copies of a
// handle refer to the same instance. A default handle, one for a path the
// bank does not know, and one whose instance was released are invalid:
// every operation on them does nothing and every query reads "nothing".
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace audio {
class AudioCore;
}

enum class StopMode {
    AllowFadeOut,  // fades out over the event's own fade time
    Immediate,     // silent within a few milliseconds
};

class EventInstance {
public:
    EventInstance() = default;

    bool valid() const;
    std::string path() const;

    // Plays from the start (again, if it was playing).
    void start();
    void stop(StopMode mode);
    // From the start until its sound has ended or a stop's fade has finished.
    bool isPlaying() const;

    // Parameters of the event (only the music has any); an unknown name is
    // ignored with a warning, and reads 0.
    void setParameter(std::string_view name, float value);
    float getParameter(std::string_view name) const;

    // Lets the instance go once it has finished playing; the handle is
    // invalid from now on.
    void release();

private:
    friend class AudioSystem;
    EventInstance(std::weak_ptr<audio::AudioCore> core, std::uint32_t id) : core_(std::move(core)), id_(id) {}

    std::weak_ptr<audio::AudioCore> core_;
    std::uint32_t id_ = 0;
};

}  // namespace engine
