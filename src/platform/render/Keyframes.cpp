/*
 * Both overloads share one template that finds the pair of keys around t, and differ only in how
 * they blend it.
 */
#include "platform/render/Keyframes.hpp"

#include <algorithm>
#include <cmath>

#include "platform/render/ColorMath.hpp"

namespace engine {

namespace {

// The key before `t` and how far toward the next one it is.
template <class T, class Lerp>
T sample(std::span<const T> keys, float t, T fallback, Lerp lerp) {
    if (keys.empty()) return fallback;
    if (keys.size() == 1) return keys[0];
    const float at = std::clamp(t, 0.0f, 1.0f) * static_cast<float>(keys.size() - 1);
    // With 3 keys, t = 0.75 gives 1.5, halfway from key 1 to key 2. At t = 1 the cap holds i at 1,
    // so i + 1 stays in range.
    const size_t i = std::min(static_cast<size_t>(at), keys.size() - 2);
    return lerp(keys[i], keys[i + 1], at - static_cast<float>(i));
}

}  // namespace

float sampleKeys(std::span<const float> keys, float t, float fallback) {
    return sample(keys, t, fallback, [](float a, float b, float f) { return a + (b - a) * f; });
}

Color sampleKeys(std::span<const Color> keys, float t, Color fallback) {
    return sample(keys, t, fallback, [](Color a, Color b, float f) { return lerpColor(a, b, f); });
}

}  // namespace engine
