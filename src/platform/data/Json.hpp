#pragma once
// The JSON type of the data layer (private to src/platform/data). Objects keep
// the order of the file, so faults are reported in the order a reader meets them.
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// How deep lists and objects may nest in a data file: the deepest of the
// game's own is 14, and the compiler walks them recursively.
constexpr int kMaxJsonDepth = 64;

// Parses a whole file; throws DataError "<file>: invalid JSON at line L, column C: ..."
Json parseJson(const std::string& text, const std::string& file);
// The same for text that parseJson has accepted before (data under a valid
// checked mark): the watch for keys written twice and for deep nesting, a
// good part of the parse, is left out. A text it was never given may then
// lose a key's first value without a word.
Json parseCheckedJson(const std::string& text, const std::string& file);

}  // namespace engine
