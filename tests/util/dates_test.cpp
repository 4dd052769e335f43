#include "util/dates.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

namespace dorb::util {
namespace {

int32_t encode(int32_t year, int32_t month, int32_t day) {
    int32_t n = 0;
    DATEED(n, year, month, day, DATEED_ENCODE);
    return n;
}

struct Date {
    int32_t year, month, day;
};

Date decode(int32_t n) {
    Date d{};
    DATEED(n, d.year, d.month, d.day, DATEED_DECODE);
    return d;
}

TEST(Dates, KnownDayNumbersBothWays) {
    // For 6/15/93: 93 years of 365 days are 33945, the leap days of years 4 to 92 add 23, and June
    // 15 is day 166, which makes 34134.
    struct Case {
        int32_t year, month, day, number;
    } cases[] = {
        {0, 1, 1, 1},      {0, 2, 28, 59},     {0, 3, 1, 60},      {99, 12, 31, 36524},
        {93, 1, 1, 33969}, {93, 6, 15, 34134}, {92, 2, 29, 33662}, {92, 12, 31, 33968},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(encode(c.year, c.month, c.day), c.number)
            << c.month << "/" << c.day << "/" << c.year;
        const Date d = decode(c.number);
        EXPECT_EQ(d.year, c.year) << c.number;
        EXPECT_EQ(d.month, c.month) << c.number;
        EXPECT_EQ(d.day, c.day) << c.number;
    }
    // A four-digit year gives the same number as its last two digits.
    EXPECT_EQ(encode(1993, 6, 15), encode(93, 6, 15));
}

TEST(Dates, EveryDayOfTheCenturyIsOneCalendarDate) {
    constexpr int32_t month_days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    Date expected{0, 1, 1};
    for (int32_t n = 1; n <= DAYS_PER_CENTURY; ++n) {
        const Date d = decode(n);
        ASSERT_TRUE(d.year == expected.year && d.month == expected.month && d.day == expected.day)
            << "day " << n << " decodes to " << d.month << "/" << d.day << "/" << d.year;
        ASSERT_EQ(encode(d.year, d.month, d.day), n);
        // Year 0 divides by 4 but has 365 days, so it is excluded by name.
        const bool leap = expected.year % 4 == 0 && expected.year != 0;
        // The condition counts as 1 when true, which gives February its 29th day.
        const int32_t length = month_days[expected.month - 1] + (expected.month == 2 && leap);
        if (++expected.day > length) {
            expected.day = 1;
            if (++expected.month > 12) {
                expected.month = 1;
                ++expected.year;
            }
        }
    }
    // The number after the last day of year 99 goes on to year 100 instead of wrapping to year 0.
    const Date next = decode(DAYS_PER_CENTURY + 1);
    EXPECT_EQ(next.year, 100);
    EXPECT_EQ(next.month, 1);
    EXPECT_EQ(next.day, 1);
}

// The two-digit year alone is the full decoding's, over several centuries of day numbers and on
// either side of the numbers worked in 32 bits.
TEST(Dates, YearInCenturyIsTheDecodedYears) {
    const auto same = [](int32_t n) { return year_in_century(n) == decode(n).year % 100; };
    for (int32_t n = -400; n <= 4 * DAYS_PER_CENTURY; ++n) ASSERT_TRUE(same(n)) << n;
    for (int32_t n = (1 << 28) - 800; n <= (1 << 28) + 800; ++n) ASSERT_TRUE(same(n)) << n;
    for (const int32_t n : {INT32_MIN, -1, 0, 1 << 30, INT32_MAX}) EXPECT_TRUE(same(n)) << n;
}

// January 1 worked in 32 bits is the general encoding's, for any year.
TEST(Dates, JanuaryFirstIsTheEncodedDays) {
    for (const int32_t year : {INT32_MIN, -101, -100, -1, 0, 1, 93, 99, 100, 1993, 2000, INT32_MAX})
        EXPECT_EQ(january_first(year), encode(year, 1, 1)) << year;
}

TEST(Dates, LeapYears) {
    struct Case {
        int32_t year;
        bool leap;
    } cases[] = {{92, true}, {93, false},  {0, false},   {4, true},
                 {96, true}, {1992, true}, {2000, false}};
    for (const Case& c : cases) EXPECT_EQ(LEAP_YEAR(c.year), c.leap) << c.year;
}

TEST(Dates, DaysPast) {
    struct Case {
        int32_t from, to, days;
    } cases[] = {
        {34134, 34134, 0},
        {33969, 34134, 165},
        {36000, 100, 624},
        {-1, 100, -1},
        {100, -1, -1},
        // Dates from a damaged file: held a billion days apart instead of overflowing.
        {-2000000000, 2000000000, 1000000000},
        {2000000000, -2000000000, -1000000000},
        // Either side of the widest pair worked in 32 bits.
        {0, 1000000000, 1000000000},
        {1000000000, 0, -999963476},
        {1000000001, 0, -999963477},
        {0, 1000000001, 1000000000},
        {-2, 5, 7},
        {5, -2, 36517},
    };
    for (const Case& c : cases) EXPECT_EQ(DAYS_PAST(c.from, c.to), c.days) << c.from << " " << c.to;
}

TEST(Dates, DateText) {
    struct Case {
        int32_t year, month, day;
        const char* text;
    } cases[] = {
        {1999, 12, 31, "31-Dec-99"},
        {1993, 1, 5, " 5-Jan-93"},
        {2004, 7, 4, " 4-Jly-04"},
        {2000, 2, 29, "29-Feb-00"},
    };
    // The text is built from the parts alone: February 29, 2000 is written out although LEAP_YEAR
    // says false for that year.
    for (const Case& c : cases) {
        Text<9> text;
        date_text(c.year, c.month, c.day, text);
        EXPECT_EQ(text.view(), c.text);
    }
}

TEST(Dates, SysdateIsTodaysLocalDate) {
    int32_t year = 0, day = 0, month = 0;
    Text<9> text;
    const std::time_t now = std::time(nullptr);
    // The day comes before the month in this call, unlike in DATEED and date_text().
    SYSDATE(year, day, month, text);
    std::tm local{};
    ASSERT_NE(localtime_r(&now, &local), nullptr);
    // Allow for midnight passing between the two readings.
    if (local.tm_mday != day) GTEST_SKIP() << "the date changed during the test";
    // The C library counts years from 1900 and months from 0, while SYSDATE gives the full year
    // and months from 1.
    EXPECT_EQ(year, local.tm_year + 1900);
    EXPECT_EQ(month, local.tm_mon + 1);
    Text<9> expected;
    date_text(year, month, day, expected);
    EXPECT_EQ(text, expected);
}

// The date kept between conversions changes at the zone's midnight, also on the days the clock
// goes forward or back an hour, and when the time asked for goes back.
TEST(Dates, LocalDateChangesAtEachMidnight) {
    const char* const zone = std::getenv("TZ");
    const std::string saved = zone == nullptr ? "" : zone;
    struct Case {
        const char* zone;
        std::time_t now;
        const char* text;
    };
    const Case cases[] = {
        {"America/New_York", 1615703400, "14-Mar-21"},  // 01:30, before the clock goes forward
        {"America/New_York", 1615780799, "14-Mar-21"},  // 23:59:59
        {"America/New_York", 1615780800, "15-Mar-21"},
        {"America/New_York", 1615703400, "14-Mar-21"},  // back again
        {"America/New_York", 1636263000, " 7-Nov-21"},  // 01:30, before the clock goes back
        {"America/New_York", 1636347599, " 7-Nov-21"},
        {"America/New_York", 1636347600, " 8-Nov-21"},
        {"UTC", 1640995199, "31-Dec-21"},
        {"UTC", 1640995200, " 1-Jan-22"},
    };
    std::string current;
    for (const Case& c : cases) {
        if (current != c.zone) {
            // A new zone leaves the date kept: a time before it was converted reads it again.
            setenv("TZ", c.zone, 1);
            tzset();
            local_date(0);
            current = c.zone;
        }
        const LocalDate& date = local_date(c.now);
        EXPECT_EQ(date.text.view(), c.text) << c.zone << " " << c.now;
        Text<9> expected;
        date_text(date.year, date.month, date.day, expected);
        EXPECT_EQ(date.text, expected);
    }
    if (zone == nullptr) {
        unsetenv("TZ");
    } else {
        setenv("TZ", saved.c_str(), 1);
    }
    tzset();
    local_date(0);
}

}  // namespace
}  // namespace dorb::util
