/*
 * Picks a free time-stamped name for a database, renames the main file to it first and its
 * companions after, each keeping its suffix. The first failure ends the move, and when that is a
 * companion's, the main file has already moved.
 */
#include "platform/store/CorruptStore.hpp"

#include <array>
#include <filesystem>
#include <system_error>

namespace engine {

namespace {

namespace fs = std::filesystem;

// The files SQLite keeps next to a database, named by suffix.
constexpr std::array<const char*, 3> kCompanionSuffixes{"-wal", "-shm", "-journal"};

constexpr int kMaxCounter = 1000;

// Anything but a clear "not there" counts as taken: a name we cannot check
// might be a file we would replace.
bool nameTaken(const std::string& name) {
    std::error_code ec;
    // symlink_status looks at the link itself, so a dangling link also takes the name.
    return fs::symlink_status(name, ec).type() != fs::file_type::not_found;
}

std::string timeStamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    std::array<char, 32> text{};
    const std::size_t length = std::strftime(text.data(), text.size(), "%Y%m%d-%H%M%S", &local);
    return std::string(text.data(), length);
}

bool renameIfPresent(const std::string& from, const std::string& to, std::string& error) {
    // A missing companion counts as success; one that cannot be checked still goes to rename,
    // which reports the error.
    if (!nameTaken(from)) return true;
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) error = "cannot rename " + from + " to " + to + ": " + ec.message();
    return !ec;
}

}  // namespace

std::string corruptAsideName(const std::string& path, std::time_t when) {
    const std::string base = path + ".corrupt-" + timeStamp(when);
    if (!nameTaken(base)) return base;
    // Starts at 2 because the plain name is the first: another move within the same second gets
    // "-2".
    for (int counter = 2; counter <= kMaxCounter; ++counter) {
        std::string name = base + "-" + std::to_string(counter);
        if (!nameTaken(name)) return name;
    }
    return {};
}

std::optional<std::string> moveCorruptAside(const std::string& path, std::string& error) {
    const std::string aside = corruptAsideName(path, std::time(nullptr));
    // Nothing has been renamed yet, so the file is still at its old path.
    if (aside.empty()) {
        error = "no free name to move " + path + " to";
        return std::nullopt;
    }
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (ec) {
        error = "cannot rename " + path + " to " + aside + ": " + ec.message();
        return std::nullopt;
    }
    for (const char* suffix : kCompanionSuffixes) {
        if (!renameIfPresent(path + suffix, aside + suffix, error)) return std::nullopt;
    }
    return aside;
}

}  // namespace engine
