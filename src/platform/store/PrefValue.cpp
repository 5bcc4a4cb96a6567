/*
 * Gives a stored value its kind word and its readable text, and compares two values exactly, each
 * according to the alternative the variant holds.
 */
#include "platform/store/PrefValue.hpp"

#include <array>
#include <bit>
#include <charconv>
#include <cstdint>

namespace engine {

namespace {

std::string floatText(float value) {
    std::array<char, 32> buffer{};
    // The shortest form of any float fits in 32 characters. to_chars writes no terminator, so the
    // text ends at result.ptr.
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

struct TextOf {
    std::string operator()(int value) const { return std::to_string(value); }
    std::string operator()(float value) const { return floatText(value); }
    std::string operator()(const std::string& value) const { return value; }
};

}  // namespace

std::string_view kindName(const PrefValue& value) {
    // In the order of PrefValue's alternatives, because index() picks the word: a float has index
    // 1.
    static constexpr std::array<std::string_view, 3> names{"int", "float", "string"};
    return names[value.index()];
}

std::string valueText(const PrefValue& value) {
    return std::visit(TextOf{}, value);
}

bool sameValue(const PrefValue& a, const PrefValue& b) {
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        return std::bit_cast<std::uint32_t>(*fa) == std::bit_cast<std::uint32_t>(std::get<float>(b));
    }
    return a == b;
}

}  // namespace engine
