#include "platform/services/Random.hpp"

#include <algorithm>
#include <cmath>

// A fused multiply-add would change the last bit of some draws on machines
// that have one, so the same seed must not be compiled two ways.
#if defined(__clang__)
#pragma STDC FP_CONTRACT OFF
#endif

namespace engine {

namespace {

// 2^24: a float in [0, 1] is drawn as k / 2^24 with k in [0, 2^24], which
// every float represents exactly, so 0 and 1 both come up.
constexpr std::uint64_t kUnitSteps = std::uint64_t{1} << 24;

std::uint64_t splitmix64(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

}  // namespace

Random::Random(std::uint64_t seed) { reseed(seed); }

void Random::reseed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    for (auto& word : state_) word = splitmix64(x);  // never all zero
}

std::uint64_t Random::next() {
    const std::uint64_t result = rotl(state_[1] * 5, 7) * 9;
    const std::uint64_t t = state_[1] << 17;
    state_[2] ^= state_[0];
    state_[3] ^= state_[1];
    state_[1] ^= state_[2];
    state_[0] ^= state_[3];
    state_[2] ^= t;
    state_[3] = rotl(state_[3], 45);
    return result;
}

std::uint64_t Random::below(std::uint64_t bound) {
    // Draws in the top partial block of 2^64 would favour small results.
    const std::uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    std::uint64_t x = next();
    while (x >= limit) x = next();
    return x % bound;
}

int Random::range(int a, int b) {
    if (b <= a) return a;
    const auto span = static_cast<std::uint64_t>(std::int64_t{b} - std::int64_t{a});
    return static_cast<int>(std::int64_t{a} + static_cast<std::int64_t>(below(span)));
}

float Random::range(float a, float b) {
    const std::uint64_t k = below(kUnitSteps + 1);
    if (k == 0) return a;
    if (k == kUnitSteps) return b;
    const double t = static_cast<double>(k) / static_cast<double>(kUnitSteps);
    // In double so that a span like [-FLT_MAX, FLT_MAX] does not overflow.
    const double x = static_cast<double>(a) + t * (static_cast<double>(b) - static_cast<double>(a));
    const auto result = static_cast<float>(x);
    if (std::isnan(result)) return result;  // a NaN bound; clamp would be undefined
    return std::clamp(result, std::min(a, b), std::max(a, b));
}

float Random::value() { return range(0.0f, 1.0f); }

Vec3 Random::insideUnitSphere() {
    while (true) {
        const Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.x * p.x + p.y * p.y + p.z * p.z <= 1.0f) return p;
    }
}

}  // namespace engine
