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
void DATEED(int32_t& day_number, int32_t& year, int32_t& month, int32_t& day, int32_t mode);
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
int32_t year_in_century(int32_t day_number);
// The day number of January 1 of a year (its last two digits count).
int32_t january_first(int32_t year);
// The 9-character form of a date: day right-aligned, "-", month abbreviation, "-", two-digit year.
void date_text(int32_t year, int32_t month, int32_t day, TextRef text);
// Loads the time zone, which the first local-time conversion would otherwise do on the heap.
// Called once at start-up.
void load_time_zone();
// Today's local date: full year, day, month and the 9-character text " 5-Jan-93".
void SYSDATE(int32_t& year, int32_t& day, int32_t& month, TextRef text);

}  // namespace dorb::util
