#pragma once
// Every sound of the bank, synthesised once and then shared by the voices
// that play it: the music at start-up, each effect and clip the first time
// it is asked for (a run that never plays a sound never pays for it).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SampleBuffer.hpp"
#include "platform/audio/SoundBank.hpp"
#include "platform/audio/SynthMusic.hpp"

namespace engine::audio {

struct RenderedSound {
    std::shared_ptr<const SampleBuffer> samples;
    bool loop = false;
    float fadeIn = 0;
    float fadeOut = 0;
};

struct MusicLoops {
    MusicRecipe recipe;
    std::vector<ThemeStems> themes;  // in the recipe's order
};

class SoundLibrary {
public:
    explicit SoundLibrary(SoundBank bank);
    SoundLibrary(const SoundLibrary&) = delete;  // its sounds point into its bank
    SoundLibrary& operator=(const SoundLibrary&) = delete;

    const SoundBank& bank() const { return bank_; }
    // The sound an event path plays (aliases followed); null for the music or an unknown path.
    const RenderedSound* event(std::string_view path) const;
    const RenderedSound* clip(std::string_view name) const;
    std::shared_ptr<const MusicLoops> music() const { return music_; }

    // Samples held in all once every sound is made, for measuring the cost of synthesis.
    std::size_t totalSamples() const;

private:
    // A sound of the bank, made on first use. The game's thread makes it,
    // before any voice (which the mixer's thread plays) holds its samples.
    struct Lazy {
        const SoundRecipe* recipe;
        mutable std::optional<RenderedSound> made;
        const RenderedSound& get() const;
    };
    SoundBank bank_;
    std::map<std::string, Lazy, std::less<>> events_;
    std::map<std::string, Lazy, std::less<>> clips_;
    std::shared_ptr<const MusicLoops> music_;
};

}  // namespace engine::audio
