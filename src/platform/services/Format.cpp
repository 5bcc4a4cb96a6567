/*
 * Builds text from "{}" patterns and prints whole numbers with grouped thousands. For a pattern,
 * the format template in the header calls nextPlaceholder and appendFormatted in turn: the first
 * copies plain text and stops after a placeholder, the second appends one argument there. The
 * position in the pattern is held by the caller and carried from call to call. The formatN0
 * functions reduce a number to a sign and bare digits, and groupDigits then inserts the
 * separators.
 */
#include "platform/services/Format.hpp"

#include <fmt/format.h>

#include <climits>
#include <cmath>
#include <iterator>
#include <locale>
#include <optional>

#include "platform/services/Rounding.hpp"

namespace engine {

namespace {

// Digits after the point asked for by ".Nf", or nothing for any other spec
// (which then falls back to the plain format rather than failing).
std::optional<int> fixedDecimals(std::string_view spec) {
    // The shortest accepted spec is three characters, such as ".2f"; ".f" has no digits and falls
    // back.
    if (spec.size() < 3 || spec.front() != '.' || spec.back() != 'f') return std::nullopt;
    const std::string_view digits = spec.substr(1, spec.size() - 2);
    // Two digits at most keep the result within 0 to 99, so the sum below cannot overflow: ".12f"
    // gives 1, then 1 * 10 + 2 = 12.
    if (digits.size() > 2) return std::nullopt;
    int n = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        n = n * 10 + (c - '0');
    }
    return n;
}

void appendFixed(std::string& out, double value, int decimals) {
    fmt::format_to(std::back_inserter(out), "{:.{}f}", value, decimals);
}

// Inserts `separator` into a run of decimal digits as `grouping` says (the
// std::numpunct convention: group sizes from the right, the last one repeating,
// a size of 0 or CHAR_MAX ending the grouping).
std::string groupDigits(std::string_view digits, char separator, std::string_view grouping) {
    // Built from the last digit to the first, because group sizes count from the right, and turned
    // round at the end. "1234567" in threes becomes "765,432,1", then "1,234,567".
    std::string reversed;
    reversed.reserve(digits.size() * 2);
    std::size_t groupIndex = 0;
    int inGroup = 0;
    for (std::size_t i = digits.size(); i-- > 0;) {
        const int size = grouping.empty() ? 0 : static_cast<unsigned char>(grouping[groupIndex]);
        const bool grouped = size > 0 && size != CHAR_MAX;
        // The separator goes in just before a further digit, so a full leftmost group gets none in
        // front: "123456" gives "123,456".
        if (grouped && inGroup == size) {
            reversed.push_back(separator);
            inGroup = 0;
            // Stops at the last size, which then repeats: sizes 3 and 2 turn 1234567 into
            // "12,34,567".
            if (groupIndex + 1 < grouping.size()) ++groupIndex;
        }
        reversed.push_back(digits[i]);
        ++inGroup;
    }
    return std::string(reversed.rbegin(), reversed.rend());
}

std::string signedGrouped(bool negative, std::string_view digits, char separator, std::string_view grouping) {
    // The sign is added after grouping; counted as a digit, it would turn -123456 into
    // "-,123,456".
    std::string text = negative ? "-" : "";
    text += groupDigits(digits, separator, grouping);
    return text;
}

// The magnitude as unsigned, so that LLONG_MIN does not overflow on negation.
unsigned long long magnitude(long long value) {
    return value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
}

}  // namespace

namespace detail {

void appendFormatted(std::string& out, std::string_view spec, long long value) {
    // Whole numbers take fixed decimals too, by way of double: 5 with ".2f" prints "5.00". Double
    // holds them exactly up to 2^53.
    if (auto decimals = fixedDecimals(spec)) return appendFixed(out, static_cast<double>(value), *decimals);
    fmt::format_to(std::back_inserter(out), "{}", value);
}

void appendFormatted(std::string& out, std::string_view spec, unsigned long long value) {
    if (auto decimals = fixedDecimals(spec)) return appendFixed(out, static_cast<double>(value), *decimals);
    fmt::format_to(std::back_inserter(out), "{}", value);
}

void appendFormatted(std::string& out, std::string_view spec, float value) {
    if (auto decimals = fixedDecimals(spec)) return appendFixed(out, value, *decimals);
    // Passed on as a float so that the shortest digits for that type are printed; widened to
    // double, 0.1f would show as 0.10000000149011612.
    fmt::format_to(std::back_inserter(out), "{}", value);
}

void appendFormatted(std::string& out, std::string_view spec, double value) {
    if (auto decimals = fixedDecimals(spec)) return appendFixed(out, value, *decimals);
    fmt::format_to(std::back_inserter(out), "{}", value);
}

void appendFormatted(std::string& out, std::string_view, std::string_view value) { out += value; }

void appendFormatted(std::string& out, std::string_view, bool value) { out += value ? "true" : "false"; }

// The spec is set just when true is returned, and is a view into the pattern, so the pattern must
// outlive its use. Text before the colon is ignored: "{0}" takes the next argument as "{}" does.
bool nextPlaceholder(std::string& out, std::string_view pattern, std::size_t& pos, std::string_view& spec) {
    while (pos < pattern.size()) {
        const char c = pattern[pos];
        const bool doubled = pos + 1 < pattern.size() && pattern[pos + 1] == c;
        // Doubled braces are tested before a placeholder is opened, so "{{}}" prints "{}" and uses
        // up no argument.
        if ((c == '{' || c == '}') && doubled) {
            out += c;
            pos += 2;
            continue;
        }
        if (c == '{') {
            const std::size_t close = pattern.find('}', pos + 1);
            if (close == std::string_view::npos) break;  // an unclosed brace is plain text
            const std::string_view inside = pattern.substr(pos + 1, close - pos - 1);
            const std::size_t colon = inside.find(':');
            spec = colon == std::string_view::npos ? std::string_view{} : inside.substr(colon + 1);
            pos = close + 1;
            return true;
        }
        out += c;
        ++pos;
    }
    // After an unclosed brace this copies the rest as it stands. Moving the position to the end
    // keeps later calls, made for surplus arguments, from copying it again.
    out += pattern.substr(pos);
    pos = pattern.size();
    return false;
}

std::string formatN0Unsigned(unsigned long long value) {
    return groupDigits(std::to_string(value), ',', "\3");
}

}  // namespace detail

std::string formatN0(long long value, bool useLocale) {
    const std::string digits = std::to_string(magnitude(value));
    if (!useLocale) return signedGrouped(value < 0, digits, ',', "\3");
    const auto& punct = std::use_facet<std::numpunct<char>>(std::locale());
    return signedGrouped(value < 0, digits, punct.thousands_sep(), punct.grouping());
}

std::string formatN0(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    const double rounded = roundHalfEven(value);
    if (rounded == 0) return "0";  // also for -0.4, which must not print "-0"
    // Printed from the double itself, so values beyond long long stay exact.
    const std::string digits = fmt::format("{:.0f}", std::fabs(rounded));
    // The sign comes from the rounded value and the digits from its absolute value, so groupDigits
    // sees digits alone.
    return signedGrouped(rounded < 0, digits, ',', "\3");
}

}  // namespace engine
