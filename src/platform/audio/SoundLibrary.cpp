/*
 * Makes samples from recipes on first request and keeps them for later ones. Events and clips sit
 * in Lazy entries that point at recipes in the library's own bank. The music sits in MusicLoops,
 * which works out its loop lengths when built but fills its stems only on the first call to
 * themes(), from the cache file or by rendering.
 */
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

// There is no lock here, unlike in MusicLoops::themes(), so two threads must not ask for the same
// sound at once.
const RenderedSound& SoundLibrary::Lazy::get() const {
    if (!made) made = rendered(*recipe);
    return *made;
}

MusicLoops::MusicLoops(MusicRecipe recipe, std::uint64_t key, std::filesystem::path cacheFile)
    : recipe(std::move(recipe)), key_(key), cacheFile_(std::move(cacheFile)) {
    // `this->` matters: plain `recipe` would name the parameter, which has been moved from.
    for (const ThemeRecipe& theme : this->recipe.themes) frames_.push_back(themeFrames(theme));
}

const std::vector<ThemeStems>& MusicLoops::themes() const {
    // A second thread that calls during the first run waits here until the stems are ready.
    std::call_once(once_, [this] {
        const std::size_t count = recipe.themes.size();
        auto kept = cacheFile_.empty() ? std::nullopt : loadMusicCache(cacheFile_, key_, count);
        if (kept) {
            themes_ = std::move(*kept);
        } else {
            for (const ThemeRecipe& theme : recipe.themes) themes_.push_back(renderTheme(theme));
            if (!cacheFile_.empty()) saveMusicCache(cacheFile_, key_, themes_);
        }
        // Set last, so that made() tells true only once themes_ is filled.
        made_ = true;
    });
    return themes_;
}

bool MusicLoops::made() const { return made_; }

SoundLibrary::SoundLibrary(SoundBank bank) : bank_(std::move(bank)) {
    // The entries keep pointers into bank_, so its maps must not lose or replace recipes while the
    // library lives.
    for (const auto& [path, recipe] : bank_.events) events_.emplace(path, Lazy{&recipe, std::nullopt});
    for (const auto& [name, recipe] : bank_.clips) clips_.emplace(name, Lazy{&recipe, std::nullopt});
    if (bank_.music) music_ = std::make_shared<MusicLoops>(*bank_.music, musicCacheKey(bank_.musicText), bank_.musicCacheFile);
}

const RenderedSound* SoundLibrary::event(std::string_view path) const {
    const auto it = events_.find(bank_.resolve(path));
    return it != events_.end() ? &it->second.get() : nullptr;
}

const RenderedSound* SoundLibrary::clip(std::string_view name) const {
    const auto it = clips_.find(name);
    return it != clips_.end() ? &it->second.get() : nullptr;
}

// Calling get() and themes() makes whatever is not made yet, so this call can cost the synthesis
// of the whole bank.
std::size_t SoundLibrary::totalSamples() const {
    std::size_t total = 0;
    for (const auto& [path, sound] : events_) total += sound.get().samples->samples.size();
    for (const auto& [name, sound] : clips_) total += sound.get().samples->samples.size();
    if (music_)
        for (const ThemeStems& theme : music_->themes()) total += theme.calm.samples.size() + theme.drive.samples.size();
    return total;
}

}  // namespace engine::audio
