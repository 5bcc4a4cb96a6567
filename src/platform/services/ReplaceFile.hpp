#pragma once
// Writes a whole file in place of the one there: the bytes go to a part file
// beside it (one a process, so that two launches writing at once do not mix)
// that is then renamed over it. A reader never sees half a file, and a write
// that fails leaves the old file as it was and no part file behind.
//
//   std::string error;
//   if (!replaceFile(path, {header, body}, error)) log::warn("{}", error);
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The pieces, one after another, become the file; false, with what went
// wrong in `error`, where it could not be written (its folder must exist).
bool replaceFile(const std::filesystem::path& file, const std::vector<std::string_view>& pieces, std::string& error);

}  // namespace engine
