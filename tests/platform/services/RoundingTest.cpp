/*
 * Checks rounding to the nearest whole number with ties going to the even one, both as an int and
 * as a double. The int form also clamps out-of-range values and turns NaN into 0.
 */
#include "platform/services/Rounding.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

TEST(ServicesRounding, RoundToIntGoesHalfToEvenAndSaturates) {
    // Near the limits both rules meet: 2147483646.5 is a tie that goes down to the even
    // 2147483646, and -2147483648.5 goes to the even -2147483648, which is INT_MIN.
    const struct {
        double value;
        int want;
    } cases[] = {
        {10.5, 10},
        {11.5, 12},
        {-0.5, 0},
        {-1.5, -2},
        {0.5, 0},
        {2.5, 2},
        {0.49999999999999994, 0},  // adding 0.5 first would round this up
        {2.4999, 2},
        {2.6, 3},
        {-2.6, -3},
        {0.0, 0},
        {2147483646.5, 2147483646},
        {2147483647.4, INT_MAX},
        {-2147483648.5, INT_MIN},
        {1e10, INT_MAX},
        {-1e10, INT_MIN},
        {HUGE_VAL, INT_MAX},
        {-HUGE_VAL, INT_MIN},
        {std::nan(""), 0},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::roundToInt(c.value), c.want) << c.value;
}

TEST(ServicesRounding, RoundHalfEvenKeepsLargeWholeNumbers) {
    // Adding 0.5 here would make a tie between neighbouring doubles and move the result to 2^52 +
    // 2.
    const double odd = 4503599627370497.0;  // 2^52 + 1: no fraction left to round
    EXPECT_EQ(engine::roundHalfEven(odd), odd);
    EXPECT_EQ(engine::roundHalfEven(-odd), -odd);
    EXPECT_TRUE(std::isnan(engine::roundHalfEven(std::nan(""))));
}

}  // namespace
