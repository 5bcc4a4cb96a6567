#pragma once
// Wall-clock time: the local date and time, seconds since the epoch, and a
// fixed "now" for tests. Game time (frames, time scale) lives elsewhere.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LocalDateTime {
    int year = 1970;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..60 (a leap second)
    constexpr bool operator==(const LocalDateTime&) const = default;
};

class Clock {
public:
    // Local date and time now (or the fixed now).
    static LocalDateTime now();
    // Whole seconds since 1970-01-01 00:00 UTC; with a fixed now, that local
    // time read in the machine's time zone.
    static std::int64_t epochSeconds();
    // Local time as 100-nanosecond ticks since 0001-01-01 00:00, the unit in
    // which the daily quest stores when it was last drawn.
    static std::uint64_t localTicks();

    // strftime conversions: "%Y-%m-%d %H:%M:%S", "%d", "%B" ...
    static std::string format(const LocalDateTime& time, std::string_view pattern);

    // Makes every later call report `time` until cleared (tests, replays).
    static void setFixedNow(const LocalDateTime& time);
    static void clearFixedNow();
    static bool isFixed();
};

}  // namespace engine
