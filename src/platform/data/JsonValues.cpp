/*
 * Converts JSON values to numbers, vectors and colours, giving an empty optional for a wrong shape
 * or range so that the caller can word the fault. Vectors and colour arrays go through numbersOf,
 * which wants an exact length, so readers that allow two lengths try them in turn.
 */
#include "platform/data/JsonValues.hpp"

#include <cfloat>
#include <climits>
#include <cmath>

namespace engine {
namespace {

// The caller must make sure that two characters exist from `at`. "a0" gives 10 * 16 + 0 = 160.
std::optional<int> hexByte(const std::string& s, size_t at) {
    int value = 0;
    for (size_t i = at; i < at + 2; ++i) {
        const char c = s[i];
        int digit;
        if (c >= '0' && c <= '9') digit = c - '0';
        else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        else return std::nullopt;
        value = value * 16 + digit;
    }
    return value;
}

std::optional<Color> hexColorOf(const std::string& s) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return std::nullopt;
    float parts[4] = {1, 1, 1, 1};
    // Seven characters give three bytes and nine give four; without the fourth, alpha stays 1.
    // "#ff8000" becomes 1, 128/255 and 0.
    for (size_t i = 0; i * 2 + 1 < s.size(); ++i) {
        auto byte = hexByte(s, 1 + i * 2);
        if (!byte) return std::nullopt;
        parts[i] = static_cast<float>(*byte) / 255.0f;
    }
    return Color{parts[0], parts[1], parts[2], parts[3]};
}

// Reads n numbers of an array of exactly n.
bool numbersOf(const Json& v, size_t n, float* out) {
    // Tested before anything is written, so after a wrong length the caller's defaults are intact
    // for the next try.
    if (!v.is_array() || v.size() != n) return false;
    for (size_t i = 0; i < n; ++i) {
        auto f = floatOf(v[i]);
        if (!f) return false;
        out[i] = *f;
    }
    return true;
}

}  // namespace

std::optional<int> intOf(const Json& v) {
    if (v.is_number_integer()) {
        // Unsigned values above INT_MAX are caught here too.
        if (v.is_number_unsigned() && v.get<uint64_t>() > static_cast<uint64_t>(INT_MAX)) return std::nullopt;
        // Comes after the unsigned test because 18446744073709551615 would turn into -1 here and
        // pass the range check.
        const int64_t i = v.get<int64_t>();
        if (i < INT_MIN || i > INT_MAX) return std::nullopt;
        return static_cast<int>(i);
    }
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // Both tests precede the cast, which is undefined for a double outside int's range. 2e3
        // gives 2000.
        if (d != std::floor(d) || d < INT_MIN || d > INT_MAX) return std::nullopt;
        return static_cast<int>(d);
    }
    return std::nullopt;
}

std::optional<float> floatOf(const Json& v) {
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (std::fabs(d) > FLT_MAX) return std::nullopt;
    return static_cast<float>(d);
}

std::optional<Vec2> vec2Of(const Json& v) {
    float n[2];
    if (!numbersOf(v, 2, n)) return std::nullopt;
    return Vec2{n[0], n[1]};
}

std::optional<Vec3> vec3Of(const Json& v) {
    float n[3] = {0, 0, 0};
    // [1, 2] fails the first try on its length, and the second fills x and y, leaving z at 0.
    if (!numbersOf(v, 3, n) && !numbersOf(v, 2, n)) return std::nullopt;
    return Vec3{n[0], n[1], n[2]};
}

std::optional<Color> colorOf(const Json& v) {
    if (v.is_string()) return hexColorOf(v.get<std::string>());
    float n[4] = {1, 1, 1, 1};
    if (!numbersOf(v, 4, n) && !numbersOf(v, 3, n)) return std::nullopt;
    for (float f : n)
        if (f < 0 || f > 1) return std::nullopt;
    return Color{n[0], n[1], n[2], n[3]};
}

std::string describeJson(const Json& v) {
    if (v.is_object()) return "an object";
    if (v.is_array() && v.dump().size() > 40) return "a list of " + std::to_string(v.size()) + " values";
    std::string text = v.dump();
    // Keeps 37 characters plus the dots, 40 in all.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

}  // namespace engine
