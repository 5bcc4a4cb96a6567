/*
 * Local time, epoch seconds and ticks all come from the system clock unless a fixed moment is set.
 * Each of the three readers checks that shared moment first, so setting it switches them together,
 * and it stands still until replaced or cleared.
 */
#include "platform/services/Clock.hpp"

#include <chrono>
#include <ctime>
#include <optional>

namespace engine {

namespace {

std::optional<LocalDateTime>& fixedNow() {
    static std::optional<LocalDateTime> value;
    return value;
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
    // January and February count as part of the year before, which puts the leap day at the end of
    // the year.
    y -= m <= 2;
    // Rounds down for negative years as well: -1 gives era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + doe - 719468;
}

std::tm toTm(const LocalDateTime& t) {
    std::tm tm{};
    tm.tm_year = t.year - 1900;
    tm.tm_mon = t.month - 1;
    tm.tm_mday = t.day;
    tm.tm_hour = t.hour;
    tm.tm_min = t.minute;
    tm.tm_sec = t.second;
    const std::int64_t days = daysFromCivil(t.year, t.month, t.day);
    // Adding 11 keeps the sum positive for days before 1970: day 0 gives 4, Thursday, and day -1
    // gives 3, Wednesday.
    tm.tm_wday = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday
    tm.tm_yday = static_cast<int>(days - daysFromCivil(t.year, 1, 1));
    // A negative value makes mktime work out itself whether daylight saving applies.
    tm.tm_isdst = -1;
    return tm;
}

LocalDateTime fromTm(const std::tm& tm) {
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::tm localTm(std::time_t t) {
    std::tm tm{};
#if defined(_WIN32)
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}

// Counts 100-nanosecond units from the start of year 1, so earlier dates must not be passed. One
// day and one second after that start gives 86,401 * 10,000,000.
std::uint64_t ticksOf(const LocalDateTime& t, std::uint64_t subSecondTicks) {
    constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    const auto days = static_cast<std::uint64_t>(daysFromCivil(t.year, t.month, t.day) - daysFromCivil(1, 1, 1));
    const auto seconds = static_cast<std::uint64_t>(t.hour * 3600 + t.minute * 60 + t.second);
    return (days * 86'400 + seconds) * kTicksPerSecond + subSecondTicks;
}

}  // namespace

LocalDateTime Clock::now() {
    if (fixedNow()) return *fixedNow();
    return fromTm(localTm(std::time(nullptr)));
}

std::int64_t Clock::epochSeconds() {
    if (fixedNow()) {
        // The fixed moment is read as local time, so the result depends on the machine's time
        // zone.
        std::tm tm = toTm(*fixedNow());
        return static_cast<std::int64_t>(std::mktime(&tm));
    }
    return static_cast<std::int64_t>(std::time(nullptr));
}

std::uint64_t Clock::localTicks() {
    if (fixedNow()) return ticksOf(*fixedNow(), 0);
    const auto now = std::chrono::system_clock::now();
    const auto sinceEpoch = now.time_since_epoch();
    // Rounding down, not toward zero, keeps the fraction from going negative before 1970.
    const auto wholeSeconds = std::chrono::floor<std::chrono::seconds>(sinceEpoch);
    const auto fraction = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch - wholeSeconds);
    const LocalDateTime local = fromTm(localTm(static_cast<std::time_t>(wholeSeconds.count())));
    return ticksOf(local, static_cast<std::uint64_t>(fraction.count() / 100));
}

std::string Clock::format(const LocalDateTime& time, std::string_view pattern) {
    if (pattern.empty()) return {};
    const std::tm tm = toTm(time);
    const std::string patternText(pattern);
    // strftime reports 0 both for "too small" and for an empty result, so
    // grow a few times and then accept the empty text.
    for (std::size_t size = 64; size <= 64 * 1024; size *= 4) {
        // A result that is truly empty goes through all six sizes, 64 to 65536 bytes, before the
        // loop gives up.
        std::string out(size, '\0');
        const std::size_t written = std::strftime(out.data(), out.size(), patternText.c_str(), &tm);
        if (written > 0) {
            out.resize(written);
            return out;
        }
    }
    return {};
}

void Clock::setFixedNow(const LocalDateTime& time) { fixedNow() = time; }
void Clock::clearFixedNow() { fixedNow().reset(); }
bool Clock::isFixed() { return fixedNow().has_value(); }

}  // namespace engine
