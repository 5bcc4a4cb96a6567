#include "platform/audio/SoundLibrary.hpp"

#include "platform/audio/MusicCache.hpp"
#include "platform/audio/SynthSound.hpp"

namespace engine::audio {
namespace {

RenderedSound rendered(const SoundRecipe& recipe) {
    RenderedSound out;
    out.samples = std::make_shared<const SampleBuffer>(renderSound(recipe));
    out.loop = recipe.loop;
    out.fadeIn = recipe.fadeIn;
    out.fadeOut = recipe.fadeOut;
    return out;
}

}  // namespace

const RenderedSound& SoundLibrary::Lazy::get() const {
    if (!made) made = rendered(*recipe);
    return *made;
}

SoundLibrary::SoundLibrary(SoundBank bank) : bank_(std::move(bank)) {
    for (const auto& [path, recipe] : bank_.events) events_.emplace(path, Lazy{&recipe, std::nullopt});
    for (const auto& [name, recipe] : bank_.clips) clips_.emplace(name, Lazy{&recipe, std::nullopt});
    if (bank_.music) {
        auto loops = std::make_shared<MusicLoops>();
        loops->recipe = *bank_.music;
        const std::uint64_t key = musicCacheKey(bank_.musicText);
        const std::size_t themes = loops->recipe.themes.size();
        auto kept = bank_.musicCacheFile.empty() ? std::nullopt : loadMusicCache(bank_.musicCacheFile, key, themes);
        if (kept) {
            loops->themes = std::move(*kept);
        } else {
            for (const ThemeRecipe& theme : loops->recipe.themes) loops->themes.push_back(renderTheme(theme));
            if (!bank_.musicCacheFile.empty()) saveMusicCache(bank_.musicCacheFile, key, loops->themes);
        }
        music_ = std::move(loops);
    }
}

const RenderedSound* SoundLibrary::event(std::string_view path) const {
    const auto it = events_.find(bank_.resolve(path));
    return it != events_.end() ? &it->second.get() : nullptr;
}

const RenderedSound* SoundLibrary::clip(std::string_view name) const {
    const auto it = clips_.find(name);
    return it != clips_.end() ? &it->second.get() : nullptr;
}

std::size_t SoundLibrary::totalSamples() const {
    std::size_t total = 0;
    for (const auto& [path, sound] : events_) total += sound.get().samples->samples.size();
    for (const auto& [name, sound] : clips_) total += sound.get().samples->samples.size();
    if (music_)
        for (const ThemeStems& theme : music_->themes) total += theme.calm.samples.size() + theme.drive.samples.size();
    return total;
}

}  // namespace engine::audio
