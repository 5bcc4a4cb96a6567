/*
 * Checks the seeded generator: the bounds of its ranges, their spread, and that a seed gives the
 * same numbers again. Each test builds its own generator from a fixed seed, so results do not vary
 * between runs or with test order. Integer ranges leave out the upper bound, while float ranges
 * include both ends. The last test holds exact values, so it fails on changes that the range
 * checks would let through.
 */
#include "platform/services/Random.hpp"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

namespace {

constexpr int kDraws = 20000;

TEST(ServicesRandom, IntRangeStaysInHalfOpenRangeAndHitsEveryValue) {
    engine::Random random(1);
    std::set<int> seen;
    for (int i = 0; i < kDraws; ++i) {
        const int v = random.range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);
}

TEST(ServicesRandom, IntRangeIsRoughlyUniform) {
    engine::Random random(2);
    std::array<int, 4> counts{};
    for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(random.range(0, 4))];
    // 5000 expected for each value, give or take 500. The standard deviation is about 61, so only
    // a real bias falls outside.
    for (int count : counts) EXPECT_NEAR(count, kDraws / 4, kDraws / 40);
}

TEST(ServicesRandom, IntRangeWithEmptyRangeGivesLowerBound) {
    engine::Random random(3);
    // A range is empty when the upper bound is not above the lower one; the first argument comes
    // back even for INT_MAX, INT_MIN.
    const struct {
        int a, b;
    } cases[] = {{5, 5}, {5, 2}, {INT_MAX, INT_MIN}, {0, -1}};
    for (const auto& c : cases) EXPECT_EQ(random.range(c.a, c.b), c.a) << c.a << ", " << c.b;
}

TEST(ServicesRandom, IntRangeHandlesTheWidestSpan) {
    engine::Random random(4);
    bool negative = false, positive = false;
    for (int i = 0; i < 100; ++i) {
        // The span is 2^32 - 1, which does not fit in an int, so computing it as a signed
        // difference would overflow.
        const int v = random.range(INT_MIN, INT_MAX);
        ASSERT_LT(v, INT_MAX);
        negative |= v < 0;
        positive |= v > 0;
    }
    EXPECT_TRUE(negative && positive);
    EXPECT_EQ(random.range(INT_MAX - 1, INT_MAX), INT_MAX - 1);
}

TEST(ServicesRandom, FloatRangeIncludesBothEnds) {
    engine::Random random(5);
    const float a = 1.0f;
    // The only values are 1, 1 + 2^-23 and 1 + 2^-22, so 1000 draws are plenty to meet both ends.
    const float b = std::nextafter(std::nextafter(a, 2.0f), 2.0f);  // three floats wide
    bool hitA = false, hitB = false;
    for (int i = 0; i < 1000; ++i) {
        const float v = random.range(a, b);
        ASSERT_GE(v, a);
        ASSERT_LE(v, b);
        hitA |= v == a;
        hitB |= v == b;
    }
    EXPECT_TRUE(hitA);
    EXPECT_TRUE(hitB);
}

TEST(ServicesRandom, FloatRangeAcceptsReversedAndEqualBounds) {
    engine::Random random(6);
    for (int i = 0; i < kDraws; ++i) {
        const float v = random.range(2.0f, -1.0f);
        ASSERT_GE(v, -1.0f);
        ASSERT_LE(v, 2.0f);
        // Equal bounds must give back that very float, with no rounding error from scaling.
        ASSERT_EQ(random.range(0.1f, 0.1f), 0.1f);
        const float unit = random.value();
        ASSERT_GE(unit, 0.0f);
        ASSERT_LE(unit, 1.0f);
    }
    // The span is 6.8e38 and the largest float is about 3.4e38, so b - a in float would be
    // infinite.
    const float big = random.range(-3.4e38f, 3.4e38f);  // the span overflows a float
    EXPECT_TRUE(std::isfinite(big));
}

TEST(ServicesRandom, InsideUnitSphereStaysInsideAndReachesEveryOctant) {
    engine::Random random(7);
    std::set<int> octants;
    for (int i = 0; i < 2000; ++i) {
        const engine::Vec3 p = random.insideUnitSphere();
        ASSERT_LE(p.x * p.x + p.y * p.y + p.z * p.z, 1.0f);
        // Packs the three signs into a number from 0 to 7: negative x and z with positive y give 1
        // + 4 = 5.
        octants.insert((p.x < 0) + 2 * (p.y < 0) + 4 * (p.z < 0));
    }
    EXPECT_EQ(octants.size(), 8u);
}

// Takes the generator by reference, so the eight draws move the caller's sequence on.
std::vector<int> draws(engine::Random& random) {
    std::vector<int> out;
    for (int i = 0; i < 8; ++i) out.push_back(random.range(0, 1000));
    return out;
}

TEST(ServicesRandom, SameSeedGivesSameSequence) {
    engine::Random first(1234), second(1234), other(1235);
    const auto sequence = draws(first);
    EXPECT_EQ(draws(second), sequence);
    EXPECT_NE(draws(other), sequence);

    // This generator is already eight draws along; reseeding must bring it back to the start, the
    // same as a new one.
    first.reseed(1234);
    EXPECT_EQ(draws(first), sequence);
    EXPECT_EQ(first.seed(), 1234u);
}

// Recorded replays depend on these exact numbers: a change of generator or of
// the mapping to ranges breaks every stored run.
TEST(ServicesRandom, SequenceForASeedIsPinned) {
    engine::Random random(42);
    EXPECT_EQ(draws(random), (std::vector<int>{742, 102, 9, 193, 476, 584, 754, 407}));
    // Follows the eight integer draws on the same generator, so the value depends on how many
    // steps those took as well as on the float mapping.
    EXPECT_EQ(random.range(-2.0f, 2.0f), -1.34832931f);
    // xoshiro256** seeded through splitmix64, as published.
    EXPECT_EQ(engine::Random(0).next(), 0x99ec5f36cb75f2b4ULL);
}

}  // namespace
