/*
 * Stores rendered stems in a binary file: magic, key, theme count, then for each theme the calm
 * and the drive stem, each a sample count followed by raw floats. Loading accepts the file only if
 * magic, key, theme count and total length all agree. Values are raw memory bytes, so reader and
 * writer must keep the same types and order.
 */
#include "platform/audio/MusicCache.hpp"

#include <array>
#include <cstring>
#include <fstream>

#include "platform/services/KeptFile.hpp"
#include "platform/services/Log.hpp"

namespace engine::audio {

namespace {

constexpr std::array<char, 8> kMagic{'Q', 'S', 'T', 'E', 'M', 'S', '0', '1'};

template <class T>
bool readValue(std::istream& in, T& value) {
    return static_cast<bool>(in.read(reinterpret_cast<char*>(&value), sizeof value));
}

template <class T>
void writeValue(std::ostream& out, const T& value) {
    out.write(reinterpret_cast<const char*>(&value), sizeof value);
}

// `left` is the number of sample bytes not yet claimed. The count is held against it before the
// resize, so a damaged count cannot demand a huge buffer, and dividing avoids an overflow in count
// * 4.
bool readStem(std::istream& in, SampleBuffer& stem, std::uintmax_t& left) {
    std::uint64_t count = 0;
    if (!readValue(in, count) || count > left / sizeof(float)) return false;
    // The channel count is not in the file, so the stems saved must be stereo.
    stem.channels = 2;
    stem.samples.resize(count);
    left -= count * sizeof(float);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(stem.samples.data()), static_cast<std::streamsize>(count * sizeof(float))));
}

void writeStem(std::ostream& out, const SampleBuffer& stem) {
    writeValue(out, static_cast<std::uint64_t>(stem.samples.size()));
    out.write(reinterpret_cast<const char*>(stem.samples.data()), static_cast<std::streamsize>(stem.samples.size() * sizeof(float)));
}

}  // namespace

std::uint64_t musicCacheKey(std::string_view recipe) {
    // The program's hash seeds the recipe's, so a change in either gives another key.
    const std::uint64_t program = engine::programIdentity();
    return hashBytes(recipe.data(), recipe.size(), hashBytes(&program, sizeof program));
}

std::optional<std::vector<ThemeStems>> loadMusicCache(const std::filesystem::path& file, std::uint64_t key,
                                                      std::size_t themes) {
    std::error_code ec;
    std::uintmax_t left = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::array<char, 8> magic{};
    std::uint64_t storedKey = 0;
    std::uint32_t storedThemes = 0;
    // Includes the sample counts of all stems, though they lie between the samples; `left` then
    // covers samples alone. Three themes make 8 + 8 + 4 + 48 = 68 bytes.
    const std::uintmax_t header = magic.size() + sizeof storedKey + sizeof storedThemes + themes * 2 * sizeof(std::uint64_t);
    if (left < header || !in.read(magic.data(), magic.size()) || magic != kMagic || !readValue(in, storedKey) ||
        storedKey != key || !readValue(in, storedThemes) || storedThemes != themes)
        return std::nullopt;
    left -= header;
    std::vector<ThemeStems> out(themes);
    for (ThemeStems& theme : out)
        if (!readStem(in, theme.calm, left) || !readStem(in, theme.drive, left)) return std::nullopt;
    // Bytes left over mean the counts do not describe this file.
    if (left != 0) return std::nullopt;
    return out;
}

void saveMusicCache(const std::filesystem::path& file, std::uint64_t key, const std::vector<ThemeStems>& themes) {
    std::error_code ec;
    // An error here is not checked: without the directory the stream fails to open, and the test
    // after writing catches that.
    std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside it and renamed over it, so a reader never sees half a file.
    const std::filesystem::path part = file.string() + ".part";
    {
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out.write(kMagic.data(), kMagic.size());
        writeValue(out, key);
        writeValue(out, static_cast<std::uint32_t>(themes.size()));
        for (const ThemeStems& theme : themes) {
            writeStem(out, theme.calm);
            writeStem(out, theme.drive);
        }
        if (!out) {
            log::info("audio: could not keep the rendered music in {}", file.string());
            // Closed first, since some systems refuse to delete an open file.
            out.close();
            std::filesystem::remove(part, ec);
            return;
        }
    }
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
}

}  // namespace engine::audio
