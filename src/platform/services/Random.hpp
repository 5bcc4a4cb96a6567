#pragma once
// Seeded random numbers that come out the same for a seed on every machine and
// every build: the generator (xoshiro256**) and the mapping to ranges are our
// own, because the standard distributions differ between library versions.
#include <array>
#include <cstdint>

#include "platform/math/Math.hpp"

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed);

    void reseed(std::uint64_t seed);
    std::uint64_t seed() const { return seed_; }

    // Uniform integer in [a, b); a when b <= a.
    int range(int a, int b);
    // Uniform in [a, b] with both ends reachable; b may be below a.
    float range(float a, float b);
    // Uniform in [0, 1], both ends included.
    float value();
    // Uniform point inside the unit sphere (length at most 1).
    Vec3 insideUnitSphere();

    // Raw 64 random bits.
    std::uint64_t next();

private:
    // Uniform integer in [0, bound), without modulo bias; bound > 0.
    std::uint64_t below(std::uint64_t bound);

    std::uint64_t seed_ = 0;
    std::array<std::uint64_t, 4> state_{};
};

}  // namespace engine
