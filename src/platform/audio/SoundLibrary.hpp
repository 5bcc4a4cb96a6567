#pragma once
// Every sound of the bank, synthesised once at start-up and then shared by
// the voices that play it.
#include <map>
#include <memory>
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

    const SoundBank& bank() const { return bank_; }
    // The sound an event path plays (aliases followed); null for the music or an unknown path.
    const RenderedSound* event(std::string_view path) const;
    const RenderedSound* clip(std::string_view name) const;
    std::shared_ptr<const MusicLoops> music() const { return music_; }

    // Samples held in all, for measuring the cost of synthesis.
    std::size_t totalSamples() const;

private:
    SoundBank bank_;
    std::map<std::string, RenderedSound, std::less<>> events_;
    std::map<std::string, RenderedSound, std::less<>> clips_;
    std::shared_ptr<const MusicLoops> music_;
};

}  // namespace engine::audio
