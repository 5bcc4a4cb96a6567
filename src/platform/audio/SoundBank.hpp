#pragma once
// The sound bank: every sound event, clip and the music of the game, as
// recipes read from data/audio/bank.json (its README describes the format).
// Reading checks every recipe; a fault throws DataError naming the file, the
// entry and the field.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/MusicRecipe.hpp"
#include "platform/audio/SoundRecipe.hpp"

namespace engine::audio {

struct SoundBank {
    std::map<std::string, SoundRecipe, std::less<>> events;   // by event path
    std::map<std::string, SoundRecipe, std::less<>> clips;    // by clip name
    std::map<std::string, std::string, std::less<>> aliases;  // event path -> the path it plays
    std::optional<MusicRecipe> music;
    std::string musicText;  // the music's recipe as written, which keys its rendered stems
    // Where the rendered music is kept between launches (MusicCache.hpp);
    // empty: it is rendered at every start.
    std::filesystem::path musicCacheFile;

    static SoundBank load(const std::string& path);
    // The same, and once this program has read these very bytes with every
    // check, `checkedMark` (a file in the user's cache folder, KeptFile.hpp)
    // says so: later starts parse them without the watch for keys written
    // twice. The bank's own rules are checked every time.
    static SoundBank load(const std::string& path, const std::filesystem::path& checkedMark);
    // `file` names the text in error messages. `checkedBefore`: the text is
    // known to hold no key twice and no nesting too deep.
    static SoundBank parse(const std::string& text, const std::string& file, bool checkedBefore = false);

    // The path whose recipe `path` plays (itself, or an alias's target).
    std::string_view resolve(std::string_view path) const;
    bool isMusic(std::string_view path) const;
    bool hasEvent(std::string_view path) const;
    bool hasClip(std::string_view name) const { return clips.find(name) != clips.end(); }
    // Every event path the bank answers to, aliases and the music included.
    std::vector<std::string> eventPaths() const;
};

}  // namespace engine::audio
