#pragma once
// Work kept in a file between launches: what the program makes the same way
// every time from the same inputs (painted textures, checked game data) is
// stored under a key made of those inputs and of the program itself. A file
// that is missing, cut short, damaged or stored under another key is not
// used: the caller makes the thing again and keeps it anew. Writing goes
// beside the file and renames over it, so a reader never sees half a file,
// and a failure to write only costs the next launch the work again.
//
//   const auto key = keyOf(programIdentity(), "stone");
//   if (auto kept = readKeptFile(file, key)) use(*kept);
//   else writeKeptFile(file, key, make());
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// A 64-bit hash of bytes, continuing from `seed` (not for security: it finds damage).
std::uint64_t hashBytes(const void* data, std::size_t size, std::uint64_t seed = 1469598103934665603ull);
inline std::uint64_t keyOf(std::uint64_t seed, std::string_view bytes) { return hashBytes(bytes.data(), bytes.size(), seed); }

// Which program this is: its file's size and time, so that a new build, whose
// textures or rules may come out otherwise, makes everything afresh. 0 where
// the program's file cannot be seen: then nothing should be kept.
std::uint64_t programIdentity();

// Bytes read from a kept file, straight into memory that nothing filled first:
// a kept file may hold megabytes of pixels.
class KeptBytes {
public:
    explicit KeptBytes(std::size_t size) : bytes_(new char[size]), size_(size) {}
    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {bytes_.get(), size_}; }
    // The memory itself, for a caller that keeps the bytes where they are.
    std::unique_ptr<char[]> release() && {
        size_ = 0;
        return std::move(bytes_);
    }
    friend bool operator==(const KeptBytes& kept, std::string_view bytes) { return kept.view() == bytes; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

// The bytes kept under `key` in `file`, or nothing.
std::optional<KeptBytes> readKeptFile(const std::filesystem::path& file, std::uint64_t key);
// Keeps `bytes` under `key` in `file` (making its folder); false where it could not.
bool writeKeptFile(const std::filesystem::path& file, std::uint64_t key, std::string_view bytes);

}  // namespace engine
