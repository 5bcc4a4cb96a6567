#pragma once
// One sound being played by the mixer. Subclasses produce the raw samples;
// this base applies the fade-in, the fade-out of a stop and the volume, so
// every kind of voice starts, stops and changes level without a click.
#include <cstddef>

#include "platform/audio/Ramp.hpp"

namespace engine::audio {

// Where a voice's output goes: the music or effects bus (both under the
// master bus), or straight out for the clip player's sources, whose volume
// the game sets in full itself.
enum class VoiceGroup { Music, Sfx, Direct };

class Voice {
public:
    Voice(VoiceGroup group, float fadeInSeconds);
    virtual ~Voice() = default;
    Voice(const Voice&) = delete;
    Voice& operator=(const Voice&) = delete;

    VoiceGroup group() const { return group_; }

    // Adds the next `frames` (at most kBlockFrames) stereo frames into `bus`.
    void mixInto(float* bus, std::size_t frames);
    // Moves on `frames` without producing sound.
    void skip(std::size_t frames);

    // Fades to silence over `fadeSeconds` and ends (a few milliseconds at least).
    void stop(float fadeSeconds);
    // Glides to `volume` (linear) over a few milliseconds.
    void setVolume(float volume);
    // Sets the volume at once, before the voice is first heard.
    void jumpVolume(float volume) { volume_.jumpTo(volume); }

    bool finished() const { return finished_; }

protected:
    // Writes the next `frames` interleaved stereo frames, silence past the
    // end of the sound; returns false once the sound has ended.
    virtual bool produce(float* out, std::size_t frames) = 0;
    virtual bool advance(std::size_t frames) = 0;

private:
    void checkFadedOut();

    VoiceGroup group_;
    Ramp fade_;
    Ramp volume_{1.0f};
    bool stopping_ = false;
    bool finished_ = false;
};

}  // namespace engine::audio
