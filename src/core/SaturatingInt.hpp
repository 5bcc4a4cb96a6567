#pragma once
// Counters that stop at the int limits instead of wrapping: a wallet or a
// tally that overflows must not turn negative.
#include <climits>
#include <cstdint>

namespace Korvo {

inline int clampToInt(std::int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

inline int saturatingAdd(int a, int b) { return clampToInt(static_cast<std::int64_t>(a) + b); }
inline int saturatingSub(int a, int b) { return clampToInt(static_cast<std::int64_t>(a) - b); }

}  // namespace Korvo
