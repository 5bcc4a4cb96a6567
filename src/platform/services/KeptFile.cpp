/*
 * Stores a block of bytes behind a header that lets a later read decide whether they can still be
 * used. Writing puts the caller's key, the length and a hash of the bytes into that header;
 * reading checks each of them and returns nothing at the first mismatch. The same hash function
 * serves for damage checks, for keys and for the program's identity, so a change to it makes files
 * kept earlier fail their checks.
 */
#include "platform/services/KeptFile.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/services/ReplaceFile.hpp"

namespace engine {

namespace {

constexpr std::array<char, 8> kMagic{'Q', 'K', 'E', 'P', 'T', '0', '0', '1'};
// magic, key, length of the bytes, hash of the bytes
constexpr std::size_t kHeader = kMagic.size() + 3 * sizeof(std::uint64_t);

// Copied with memcpy because the address need not be aligned for a 64-bit load. Words are in the
// machine's own byte order, here and in appendWord.
std::uint64_t readWord(const char* at) {
    std::uint64_t v = 0;
    std::memcpy(&v, at, sizeof v);
    return v;
}

void appendWord(std::string& out, std::uint64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

}  // namespace

// Eight bytes a step (four such steps at once over long inputs), so that
// checking megabytes of kept pixels costs little beside reading them; the
// tail byte by byte.
std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t h) {
    const auto* p = static_cast<const unsigned char*>(data);
    const auto mix = [](std::uint64_t x, std::uint64_t word) {
        x = (x ^ word) * 0x9e3779b97f4a7c15ull;
        // Multiplication carries changes towards the high bits only; the shift brings them back
        // down for the next step.
        return x ^ (x >> 29);
    };
    std::size_t i = 0;
    if (size >= 64) {
        // Four words at a time in four lanes, which the processor works on
        // side by side: kept atlases and textures are megabytes.
        std::uint64_t lane[4] = {h, h ^ 0x243f6a8885a308d3ull, h ^ 0x13198a2e03707344ull, h ^ 0xa4093822299f31d0ull};
        for (; i + 32 <= size; i += 32)
            for (int k = 0; k < 4; ++k) {
                std::uint64_t word = 0;
                std::memcpy(&word, p + i + 8 * k, sizeof word);
                lane[k] = mix(lane[k], word);
            }
        h = mix(mix(mix(lane[0], lane[1]), lane[2]), lane[3]);
    }
    for (; i + 8 <= size; i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, p + i, sizeof word);
        h = mix(h, word);
    }
    for (; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
    return h;
}

std::uint64_t programIdentity() {
    struct stat st {};
    if (stat("/proc/self/exe", &st) != 0) return 0;
    const std::int64_t parts[3] = {static_cast<std::int64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
                                   static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
    return hashBytes(parts, sizeof parts);
}

std::optional<KeptBytes> readKeptFile(const std::filesystem::path& file, std::uint64_t key) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    // A missing file shows up as an error code here. The size test also keeps the subtraction of
    // kHeader below from wrapping.
    if (ec || size < kHeader) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    std::array<char, kHeader> header{};
    if (!in.read(header.data(), header.size())) return std::nullopt;
    if (std::memcmp(header.data(), kMagic.data(), kMagic.size()) != 0) return std::nullopt;
    const char* words = header.data() + kMagic.size();
    const std::uint64_t storedKey = readWord(words), length = readWord(words + 8), hash = readWord(words + 16);
    // The length is compared with the real file size before memory is allocated, so a damaged
    // length cannot ask for a huge buffer, and a file cut short or grown is refused.
    if (storedKey != key || length != size - kHeader) return std::nullopt;
    KeptBytes bytes(static_cast<std::size_t>(length));
    if (!in.read(bytes.data(), static_cast<std::streamsize>(length))) return std::nullopt;
    if (hashBytes(bytes.data(), bytes.size()) != hash) return std::nullopt;
    return bytes;
}

bool writeKeptFile(const std::filesystem::path& file, std::uint64_t key, std::string_view bytes) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::string header(kMagic.data(), kMagic.size());
    appendWord(header, key);
    appendWord(header, bytes.size());
    appendWord(header, hashBytes(bytes.data(), bytes.size()));
    std::string error;
    // Header and bytes go as two pieces, which spares joining them in a new string. The error text
    // is dropped; the caller gets the result alone.
    return replaceFile(file, {header, bytes}, error);
}

}  // namespace engine
