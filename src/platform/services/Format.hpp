#pragma once
// Small text formatting shared by game and engine code, with no library
// header: "{}" placeholders, "{:.Nf}" for fixed decimals, "{{" and "}}" for braces.
#include <cstddef>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>

namespace engine {

namespace detail {
// Appends one argument formatted by `spec` (the text between ':' and '}').
void appendFormatted(std::string& out, std::string_view spec, long long value);
void appendFormatted(std::string& out, std::string_view spec, unsigned long long value);
void appendFormatted(std::string& out, std::string_view spec, float value);
void appendFormatted(std::string& out, std::string_view spec, double value);
void appendFormatted(std::string& out, std::string_view spec, std::string_view value);
void appendFormatted(std::string& out, std::string_view spec, bool value);

template <class T>
void appendAny(std::string& out, std::string_view spec, const T& value) {
    if constexpr (std::is_same_v<T, bool>) appendFormatted(out, spec, value);
    else if constexpr (std::is_same_v<T, char>) appendFormatted(out, spec, std::string_view(&value, 1));
    else if constexpr (std::is_same_v<T, float>) appendFormatted(out, spec, value);  // keeps 0.1f as "0.1"
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>) appendFormatted(out, spec, static_cast<long long>(value));
    else if constexpr (std::is_integral_v<T>) appendFormatted(out, spec, static_cast<unsigned long long>(value));
    else if constexpr (std::is_floating_point_v<T>) appendFormatted(out, spec, static_cast<double>(value));
    else if constexpr (std::is_convertible_v<const T&, std::string_view>) appendFormatted(out, spec, std::string_view(value));
    else { std::ostringstream s; s << value; appendFormatted(out, spec, std::string_view(s.str())); }
}

// Copies `pattern` up to the next placeholder into `out`; returns the format text of
// that placeholder and advances `pos` past it, or returns false at the end.
bool nextPlaceholder(std::string& out, std::string_view pattern, std::size_t& pos, std::string_view& spec);
}  // namespace detail

template <class... Args>
std::string format(std::string_view pattern, const Args&... args) {
    std::string out;
    out.reserve(pattern.size() + 16 * sizeof...(Args));
    std::size_t pos = 0;
    std::string_view spec;
    [[maybe_unused]] auto one = [&](const auto& value) {
        if (detail::nextPlaceholder(out, pattern, pos, spec)) detail::appendAny(out, spec, value);
    };
    (one(args), ...);
    while (detail::nextPlaceholder(out, pattern, pos, spec)) {}  // surplus placeholders print as nothing
    return out;
}

// The "N0" number format: whole number, thousands grouped with ",", no decimals
// (1234567 -> "1,234,567"). With `useLocale` the grouping and separator come
// from the global C++ locale instead.
std::string formatN0(long long value, bool useLocale = false);
// Rounds half to even first (2.5 -> "2", 1234.5 -> "1,234"); NaN and
// infinities print as "NaN", "Infinity" and "-Infinity".
std::string formatN0(double value);

namespace detail {
std::string formatN0Unsigned(unsigned long long value);
}

// Other number types (int, float, unsigned ...) without an ambiguous call.
template <class T>
    requires std::is_arithmetic_v<T> && (!std::is_same_v<T, long long>) && (!std::is_same_v<T, double>)
std::string formatN0(T value) {
    if constexpr (std::is_floating_point_v<T>) return formatN0(static_cast<double>(value));
    else if constexpr (std::is_signed_v<T>) return formatN0(static_cast<long long>(value));
    else return detail::formatN0Unsigned(static_cast<unsigned long long>(value));
}

}  // namespace engine
