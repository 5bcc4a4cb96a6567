/*
 * Checks two ways of turning values into text: format, which fills brace placeholders, and
 * formatN0, which rounds to a whole number and groups its digits. Most cases are tables of a
 * call's result beside the wanted text. Grouping uses commas whatever the global locale is, unless
 * the second argument asks for that locale, so the locale tests swap the global one and their
 * fixture puts it back.
 */
#include "platform/services/Format.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <locale>
#include <ostream>
#include <string>

namespace {

// Has nothing but a stream operator, so format can print it only by streaming it.
struct Streamable {
    int id;
};
std::ostream& operator<<(std::ostream& out, const Streamable& s) { return out << "#" << s.id; }

struct FormatCase {
    std::string got;
    std::string want;
};

TEST(ServicesFormat, PlaceholdersAndBraces) {
    const std::string name = "stone";
    // Doubled braces are read from the left: in "{{}} {{{}}}" the first two pairs give "{}", then
    // "{{" gives "{", "{}" takes the 5 and "}}" gives "}". An opening brace that is never closed
    // stays as text.
    const FormatCase cases[] = {
        {engine::format("{} and {:.2f}", 3, 2.5), "3 and 2.50"},
        {engine::format("{:.0f}|{:.3f}", 7.25, -3.14159), "7|-3.142"},
        {engine::format("{:.2f}", 3), "3.00"},  // an integer asked for decimals
        {engine::format("{{}} {{{}}}", 5), "{} {5}"},
        {engine::format("a}}b"), "a}b"},
        {engine::format("{} {} {}", name, "lit", std::string_view("view")), "stone lit view"},
        {engine::format("{} {}", true, false), "true false"},
        {engine::format("{}{}", 'x', 'y'), "xy"},
        {engine::format("{}", 0.1f), "0.1"},  // a float must not print its double expansion
        {engine::format("{}", 1.5), "1.5"},
        {engine::format("{}", -42LL), "-42"},
        {engine::format("{}", std::numeric_limits<unsigned long long>::max()), "18446744073709551615"},
        {engine::format("{}", Streamable{9}), "#9"},
        {engine::format("{:x}", 255), "255"},    // an unknown spec prints plainly
        {engine::format("a{}b{}c", 1), "a1bc"},  // surplus placeholders print nothing
        {engine::format("plain", 1, 2), "plain"},
        {engine::format("open {", 1), "open {"},
        {engine::format(""), ""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.got, c.want);
}

TEST(ServicesFormat, N0GroupsThousandsWithComma) {
    // The sign is not a digit to be grouped, so -999 gets no comma. LLONG_MIN is here because its
    // magnitude, one more than LLONG_MAX, can't be had by negating it as a long long.
    const struct {
        long long value;
        const char* want;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {-999, "-999"},
        {-1234, "-1,234"},
        {100000, "100,000"},
        {1234567, "1,234,567"},
        {LLONG_MAX, "9,223,372,036,854,775,807"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::formatN0(c.value), c.want) << c.value;
}

TEST(ServicesFormat, N0OfDoubleRoundsHalfToEven) {
    // A tie goes to the even neighbour: 1234.5 gives 1,234 but 1235.5 gives 1,236. Negative values
    // that round to zero print without a minus sign.
    const struct {
        double value;
        const char* want;
    } cases[] = {
        {2.5, "2"},
        {3.5, "4"},
        {-0.4, "0"},
        {-0.5, "0"},
        {1234.5, "1,234"},
        {1235.5, "1,236"},
        {-1234.6, "-1,235"},
        {1e20, "100,000,000,000,000,000,000"},  // beyond long long
        {std::nan(""), "NaN"},
        {HUGE_VAL, "Infinity"},
        {-HUGE_VAL, "-Infinity"},
    };
    for (const auto& c : cases) EXPECT_EQ(engine::formatN0(c.value), c.want) << c.value;
}

TEST(ServicesFormat, N0AcceptsOtherNumberTypes) {
    EXPECT_EQ(engine::formatN0(12345), "12,345");
    EXPECT_EQ(engine::formatN0(12345u), "12,345");
    // This value is above LLONG_MAX, so passing it through a signed long long would print a wrong
    // number.
    EXPECT_EQ(engine::formatN0(std::numeric_limits<unsigned long long>::max()), "18,446,744,073,709,551,615");
    EXPECT_EQ(engine::formatN0(2.5f), "2");
}

// Groups of three, then of two, with a dot: enough to tell a locale's rules
// from the fixed comma format.
struct TwoThreeGrouping : std::numpunct<char> {
    char do_thousands_sep() const override { return '.'; }
    // The bytes are group sizes counted from the right, and the last one repeats: 1234567 splits
    // into 567, 34 and 12.
    std::string do_grouping() const override { return "\3\2"; }
};

class ServicesFormatLocale : public ::testing::Test {
protected:
    void TearDown() override { std::locale::global(previous_); }
    // A default-constructed locale is a copy of the global one, taken here when the fixture is
    // built and so before a test changes it.
    std::locale previous_ = std::locale();
};

TEST_F(ServicesFormatLocale, N0FollowsTheGlobalLocaleOnlyWhenAsked) {
    // The locale counts references to the facet and deletes it with the last one, so the plain new
    // needs no delete.
    std::locale::global(std::locale(std::locale::classic(), new TwoThreeGrouping));
    EXPECT_EQ(engine::formatN0(1234567, true), "12.34.567");
    EXPECT_EQ(engine::formatN0(-1234567, true), "-12.34.567");
    // Still under the dotted locale, which shows that the default form ignores it.
    EXPECT_EQ(engine::formatN0(1234567), "1,234,567");

    std::locale::global(std::locale::classic());  // the "C" locale does not group
    EXPECT_EQ(engine::formatN0(1234567, true), "1234567");
}

}  // namespace
