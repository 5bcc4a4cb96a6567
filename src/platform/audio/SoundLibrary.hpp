#pragma once
// Every sound of the bank, synthesised once and then shared by the voices
// that play it, each the first time it is asked for: a run that never plays
// a sound never pays for it, and music that is never mixed (headless, where
// time only passes) is never rendered or read.
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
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

// The music's loops. How long each loop is follows from its recipe alone, so
// time can pass over them without the samples; the stems are read from the
// cache file or rendered the first time a mix needs them.
class MusicLoops {
public:
    // `cacheFile` may be empty (rendered every time); `key` is musicCacheKey's.
    MusicLoops(MusicRecipe recipe, std::uint64_t key, std::filesystem::path cacheFile);

    const MusicRecipe recipe;

    std::size_t themeCount() const { return frames_.size(); }
    // Frames of a theme's loop: the same as its stems', made or not.
    std::size_t loopFrames(std::size_t theme) const { return frames_[theme]; }
    // The stems, in the recipe's order. The first call makes them, so call it
    // on the game's thread before a device's mixer may want them.
    const std::vector<ThemeStems>& themes() const;
    bool made() const;

private:
    std::uint64_t key_;
    std::filesystem::path cacheFile_;
    std::vector<std::size_t> frames_;
    mutable std::once_flag once_;
    mutable std::vector<ThemeStems> themes_;
    mutable std::atomic<bool> made_ = false;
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
