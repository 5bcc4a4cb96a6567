#pragma once
// The music's rendered stems kept in a file between launches. Rendering
// them is most of what the game does before its first frame, and they come
// out the same for the same recipe and the same program: the file is keyed
// by both and made again when either changes. A file that is missing, cut
// short or of another key is simply not used.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/audio/SynthMusic.hpp"

namespace engine::audio {

// The key for a recipe, as text, rendered by this very program.
std::uint64_t musicCacheKey(std::string_view recipe);

// The stems of `themes` themes stored under `key` in `file`, or nothing.
std::optional<std::vector<ThemeStems>> loadMusicCache(const std::filesystem::path& file, std::uint64_t key,
                                                      std::size_t themes);
// Writes them (a failure only means the next launch renders them again).
void saveMusicCache(const std::filesystem::path& file, std::uint64_t key, const std::vector<ThemeStems>& themes);

}  // namespace engine::audio
