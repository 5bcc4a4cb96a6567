/*
 * Rounds by comparing the distance from the floor with one half, and checks the range before
 * narrowing, since casting an out-of-range double to int is undefined.
 */
#include "platform/services/Rounding.hpp"

#include <climits>
#include <cmath>

namespace engine {

double roundHalfEven(double value) {
    if (!std::isfinite(value)) return value;
    const double below = std::floor(value);
    const double fraction = value - below;  // exact: both lie within one unit
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1.0;
    // 3.5 has the odd floor 3 and gives 4; -1.5 has the even floor -2 and keeps it.
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

int roundToInt(double value) {
    if (std::isnan(value)) return 0;
    const double rounded = roundHalfEven(value);
    if (rounded >= static_cast<double>(INT_MAX)) return INT_MAX;
    if (rounded <= static_cast<double>(INT_MIN)) return INT_MIN;
    return static_cast<int>(rounded);
}

}  // namespace engine
