#pragma once
// One stored preference value and the words the profile file uses for its kind.
#include <string>
#include <string_view>
#include <variant>

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

// "int", "float" or "string": the kind column of the prefs table.
std::string_view kindName(const PrefValue& value);

// The value as text for people: decimal ints, floats in the shortest form that
// reads back to the same float, strings as they are.
std::string valueText(const PrefValue& value);

// Same kind and same value. Floats compare by their bits, so 0 and -0 differ
// and a NaN equals itself: a write is skipped only when the file would not change.
bool sameValue(const PrefValue& a, const PrefValue& b);

}  // namespace engine
