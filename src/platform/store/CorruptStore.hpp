#pragma once
// Moving a profile that is not a readable store out of the way, so a fresh one
// can take its place while the player's bytes stay on disk for a look later.
#include <ctime>
#include <optional>
#include <string>

namespace engine {

// "<path>.corrupt-YYYYmmdd-HHMMSS" in local time, or with "-2", "-3", ... after
// it when a file of that name already exists; empty when no name is free.
std::string corruptAsideName(const std::string& path, std::time_t when);

// Renames the file, and any SQLite journal or write-ahead log next to it, to
// corruptAsideName(path, now). Never replaces an existing file. Returns the new
// name, or nothing with `error` set when the file stays where it was or a
// journal could not follow it (a fresh store must not pick up a stale log).
std::optional<std::string> moveCorruptAside(const std::string& path, std::string& error);

}  // namespace engine
