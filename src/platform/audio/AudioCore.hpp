#pragma once
// The state behind the sound system's handles: the synthesised sounds, the
// mixer, the backend, and the event instances and sources the game holds.
// Handles refer to it weakly, so a handle that outlives the sound system
// reads as invalid instead of pointing at freed memory.
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioBackend.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/audio/SoundLibrary.hpp"

namespace engine::audio {

class AudioCore {
public:
    using Id = std::uint32_t;  // 0: none

    AudioCore(SoundBank bank, std::unique_ptr<AudioBackend> backend);
    ~AudioCore();
    AudioCore(const AudioCore&) = delete;
    AudioCore& operator=(const AudioCore&) = delete;

    AudioBackend& backend() { return *backend_; }
    const SoundLibrary& library() const { return library_; }

    // Event instances.
    Id createInstance(std::string_view path);
    bool instanceValid(Id id) const;
    void start(Id id);
    void stop(Id id, bool allowFadeOut);
    void release(Id id);
    bool isPlaying(Id id) const;
    void setParameter(Id id, std::string_view name, float value);
    float parameter(Id id, std::string_view name) const;
    std::string instancePath(Id id) const;

    // Buses by path; -1 for a path that names none.
    int busIndex(std::string_view path);
    void setBusVolume(int bus, float volume);
    float busVolume(int bus) const;

    // The clip player's sources.
    Id createSource();
    void destroySource(Id id);
    bool sourceValid(Id id) const { return sources_.count(id) != 0; }
    void setClip(Id id, std::string_view clip);
    std::string clip(Id id) const;
    void setPitch(Id id, float pitch);
    float pitch(Id id) const;
    void setLoop(Id id, bool loop);
    bool loop(Id id) const;
    void setVolume(Id id, float volume);
    float volume(Id id) const;
    void playSource(Id id);
    void stopSource(Id id);
    bool sourcePlaying(Id id) const;

    // Once a frame: lets headless time pass, forgets what has ended.
    void update(double seconds);

private:
    struct Instance {
        std::string path;
        const RenderedSound* sound = nullptr;  // null for the music
        std::vector<float> values;             // the music's parameters, in the recipe's order
        Mixer::VoiceId voice = 0;
        bool released = false;
    };
    struct Source {
        std::string clip;
        const RenderedSound* sound = nullptr;
        float pitch = 1;
        bool loop = false;
        float volume = 1;
        Mixer::VoiceId voice = 0;
    };

    Instance* instance(Id id);
    const Instance* instance(Id id) const;
    Source* source(Id id);
    const Source* source(Id id) const;
    std::unique_ptr<Voice> voiceFor(const Instance& instance) const;
    int parameterIndex(std::string_view name) const;
    void warnOnce(const std::string& what);
    void forgetEnded();
    void record(AudioRecord::Kind kind, std::string path, std::string name = {}, float value = 0);

    SoundLibrary library_;
    Mixer mixer_;
    std::unique_ptr<AudioBackend> backend_;
    std::map<Id, Instance> instances_;
    std::map<Id, Source> sources_;
    Id nextId_ = 1;
    std::set<std::string, std::less<>> warned_;
};

}  // namespace engine::audio
