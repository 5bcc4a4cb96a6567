/*
 * Checks the clock's fixed time, date formatting, tick count and epoch seconds against known
 * dates. The fixed time is state shared by the whole process: a test sets it, reads it back
 * through the other static calls, and the fixture clears it so that it can't reach the next test.
 * Formatting is handed its time directly and needs no fixed one.
 */
#include "platform/services/Clock.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

using engine::Clock;
using engine::LocalDateTime;

class ServicesClock : public ::testing::Test {
protected:
    void TearDown() override { Clock::clearFixedNow(); }
};

TEST_F(ServicesClock, FixedNowIsReportedUntilCleared) {
    const LocalDateTime fixed{2024, 1, 5, 9, 3, 7};
    Clock::setFixedNow(fixed);
    EXPECT_TRUE(Clock::isFixed());
    EXPECT_EQ(Clock::now(), fixed);

    Clock::clearFixedNow();
    EXPECT_FALSE(Clock::isFixed());
    EXPECT_GE(Clock::now().year, 2020);
    EXPECT_GT(Clock::epochSeconds(), 1'577'836'800);  // after 2020-01-01
}

TEST_F(ServicesClock, FormatsWithStrftimeConversions) {
    const LocalDateTime time{2024, 3, 1, 9, 3, 7};
    const struct {
        const char* pattern;
        const char* want;
    } cases[] = {
        {"%Y-%m-%d %H:%M:%S", "2024-03-01 09:03:07"},
        {"%d", "01"},
        {"%m", "03"},
        {"%A", "Friday"},  // weekday worked out from the date
        {"%j", "061"},     // day of the year, a leap year
        {"%B %d, %Y", "March 01, 2024"},
        {"Todays Date", "Todays Date"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Clock::format(time, c.pattern), c.want) << c.pattern;
}

TEST_F(ServicesClock, LocalTicksCountFromYearOne) {
    Clock::setFixedNow({1, 1, 1, 0, 0, 0});
    EXPECT_EQ(Clock::localTicks(), 0u);
    Clock::setFixedNow({2000, 1, 1, 0, 0, 0});
    // 2000-01-01 is 730,119 days after 0001-01-01, and a day is 864,000,000,000 ticks of 100 ns.
    EXPECT_EQ(Clock::localTicks(), 630'822'816'000'000'000u);

    // Across a year end, a day is 24 hours of ticks.
    Clock::setFixedNow({2023, 12, 31, 10, 0, 0});
    const auto before = Clock::localTicks();
    Clock::setFixedNow({2024, 1, 1, 9, 59, 59});
    // From 10:00:00 to 9:59:59 the next day is one second, or 10,000,000 ticks, short of a day.
    EXPECT_EQ(Clock::localTicks() - before, 864'000'000'000u - 10'000'000u);
}

// mktime reads the machine's time zone; pinned to UTC here and put back after.
class ServicesClockUtc : public ServicesClock {
protected:
    void SetUp() override {
        // Copied into a string because setenv may invalidate the pointer; an empty optional means
        // TZ was not set at all.
        if (const char* tz = std::getenv("TZ")) previous_ = tz;
        setenv("TZ", "UTC", 1);
        tzset();
    }
    void TearDown() override {
        if (previous_) setenv("TZ", previous_->c_str(), 1);
        else unsetenv("TZ");
        tzset();
        // Overriding TearDown replaces the base version, so the fixed time is cleared by calling
        // it here.
        ServicesClock::TearDown();
    }
    std::optional<std::string> previous_;
};

TEST_F(ServicesClockUtc, EpochSecondsOfAFixedNow) {
    Clock::setFixedNow({1970, 1, 2, 0, 0, 1});
    EXPECT_EQ(Clock::epochSeconds(), 86'401);
}

}  // namespace
