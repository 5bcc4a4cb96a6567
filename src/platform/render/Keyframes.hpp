#pragma once
// Values over a particle's life, given as evenly spaced keys from birth (the
// first) to death (the last) and blended linearly between them.
#include <span>

#include "platform/math/Math.hpp"

namespace engine {

// `t` in [0, 1]; `fallback` when there are no keys.
float sampleKeys(std::span<const float> keys, float t, float fallback);
Color sampleKeys(std::span<const Color> keys, float t, Color fallback);

}  // namespace engine
