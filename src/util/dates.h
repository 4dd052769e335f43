#pragma once
// Dates as day numbers within a century: January 1 of year 00 is day 1.

#include <cstdint>

#include "util/text.h"

namespace dorb::util {

inline constexpr int32_t DAYS_PER_CENTURY = 36524;
inline constexpr int32_t DATEED_DECODE = 2;
inline constexpr int32_t DATEED_ENCODE = 1;
inline constexpr std::string_view MONTH_ABBREVIATIONS = "JanFebMarAprMayJunJlyAugSepOctNovDec";

// Mode 2: day_number in, year/month/day out. Any other mode: year/month/day in, day_number out.
// Inline: every past race's date is decoded for its label and its age on the day.
inline void DATEED(int32_t& day_number, int32_t& year, int32_t& month, int32_t& day, int32_t mode) {
    // 64-bit intermediates: unvalidated input must not overflow.
    if (mode == DATEED_DECODE) {
        // Any real date: every step stays positive and well within 32 bits unsigned, where the
        // divisions by constants are cheapest; the same quotients as the 64-bit steps below.
        if (day_number > 59 && day_number < (1 << 28)) {
            const uint32_t t = static_cast<uint32_t>(day_number) - 59u;
            uint32_t y = (4u * t - 1u) / 1461u;
            uint32_t d = (4u * t - 1461u * y + 3u) / 4u;
            uint32_t m = (5u * d - 3u) / 153u;
            d = (5u * d - 153u * m + 2u) / 5u;
            if (m < 10u) {
                m = m + 3u;
            } else {
                m = m - 9u;
                y = y + 1u;
            }
            year = static_cast<int32_t>(y);
            month = static_cast<int32_t>(m);
            day = static_cast<int32_t>(d);
            return;
        }
        const int64_t n = day_number;
        int64_t y = 0;
        int64_t m = 0;
        int64_t d = 0;
        if (n > 59) {
            const int64_t t = n - 59;
            y = (4 * t - 1) / 1461;
            d = (4 * t - 1461 * y + 3) / 4;
            m = (5 * d - 3) / 153;
            d = (5 * d - 153 * m + 2) / 5;
            if (m < 10) {
                m = m + 3;
            } else {
                m = m - 9;
                y = y + 1;
            }
        } else {
            // January and February of year 00 lie before the March-based count.
            m = (n - 1) / 31 + 1;
            d = n - 31 * (m - 1);
            y = 0;
        }
        year = static_cast<int32_t>(y);
        month = static_cast<int32_t>(m);
        day = static_cast<int32_t>(d);
        return;
    }
    int64_t y = year % 100;
    int64_t m = month;
    if (m > 2) {
        m = m - 3;
    } else {
        m = m + 9;
        y = y - 1;
    }
    day_number = static_cast<int32_t>((153 * m + 2) / 5 + (1461 * y) / 4 + day + 59);
}
bool LEAP_YEAR(int32_t year);
// The days of a month (1..12) of a full Gregorian year, as outside files give dates.
int32_t days_in_month(int32_t year, int32_t month);
// Days from from_date to to_date, across a century boundary too; -1 when either is -1. Inline:
// the ratings ask it for every past race several times over.
inline int32_t DAYS_PAST(int32_t from_date, int32_t to_date) {
    if (from_date == -1 || to_date == -1) return -1;
    int64_t d = int64_t{to_date} - from_date;
    // Day numbers restart every century: a negative difference crosses into the next one.
    if (d < 0) d = d + DAYS_PER_CENTURY;
    // Dates read from a file can be anything; no real pair is a billion days apart, and the
    // bound keeps the difference of two such counts within 32 bits for the callers.
    constexpr int64_t FARTHEST = 1'000'000'000;
    return static_cast<int32_t>(d < -FARTHEST ? -FARTHEST : d > FARTHEST ? FARTHEST : d);
}
// The two-digit year of a day number.
inline int32_t year_in_century(int32_t day_number) {
    int32_t number = day_number;
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    DATEED(number, year, month, day, DATEED_DECODE);
    return year % 100;
}
// The day number of January 1 of a year (its last two digits count).
inline int32_t january_first(int32_t year) {
    int32_t number = 0;
    int32_t y = year;
    int32_t month = 1;
    int32_t day = 1;
    DATEED(number, y, month, day, DATEED_ENCODE);
    return number;
}
// The 9-character form of a date: day right-aligned, "-", month abbreviation, "-", two-digit year.
void date_text(int32_t year, int32_t month, int32_t day, TextRef text);
// Loads the time zone, which the first local-time conversion would otherwise do on the heap.
// Called once at start-up.
void load_time_zone();
// Today's local date: full year, day, month and the 9-character text " 5-Jan-93".
void SYSDATE(int32_t& year, int32_t& day, int32_t& month, TextRef text);

}  // namespace dorb::util
