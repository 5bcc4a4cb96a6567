#pragma once
// Rounding to whole numbers the way the game counts: to the nearest integer,
// an exact half to the even neighbour (10.5 -> 10, 11.5 -> 12, -0.5 -> 0).

namespace engine {

// Half to even, as a double (NaN and infinities come back unchanged).
double roundHalfEven(double value);

// Half to even, saturating at the int limits; NaN gives 0.
int roundToInt(double value);

}  // namespace engine
