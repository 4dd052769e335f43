#pragma once
// Dates as day numbers within a century: January 1 of year 00 is day 1.

#include <cstdint>
#include <ctime>

#include "util/text.h"

namespace dorb::util {

inline constexpr int32_t DAYS_PER_CENTURY = 36524;
inline constexpr int32_t DATEED_DECODE = 2;
inline constexpr int32_t DATEED_ENCODE = 1;
inline constexpr std::string_view MONTH_ABBREVIATIONS = "JanFebMarAprMayJunJlyAugSepOctNovDec";

// The date of day t of the March-based count (t = day number - 59 > 0), worked in T: 32 bits
// unsigned for any real date, where the divisions by constants are cheapest, else 64 bits so that
// unvalidated input cannot overflow. Both give the same quotients where both apply.
template <typename T>
inline void decode_march_based(T t, int32_t& year, int32_t& month, int32_t& day) {
    T y = (4 * t - 1) / 1461;
    T d = (4 * t - 1461 * y + 3) / 4;
    T m = (5 * d - 3) / 153;
    d = (5 * d - 153 * m + 2) / 5;
    if (m < 10) {
        m = m + 3;
    } else {
        m = m - 9;
        y = y + 1;
    }
    year = static_cast<int32_t>(y);
    month = static_cast<int32_t>(m);
    day = static_cast<int32_t>(d);
}

// The day number of a date, worked in T: 64 bits for any input, 32 where the month and day are
// small (the year counts by its last two digits). Both give the same number where both apply.
template <typename T>
inline int32_t encode_march_based(int32_t year, int32_t month, int32_t day) {
    T y = year % 100;
    T m = month;
    if (m > 2) {
        m = m - 3;
    } else {
        m = m + 9;
        y = y - 1;
    }
    return static_cast<int32_t>((153 * m + 2) / 5 + (1461 * y) / 4 + day + 59);
}

// Mode 2: day_number in, year/month/day out. Any other mode: year/month/day in, day_number out.
// Inline: every past race's date is decoded for its label and its age on the day.
inline void DATEED(int32_t& day_number, int32_t& year, int32_t& month, int32_t& day, int32_t mode) {
    if (mode == DATEED_DECODE) {
        const int32_t n = day_number;
        if (n > 59 && n < (1 << 28)) {
            decode_march_based<uint32_t>(static_cast<uint32_t>(n) - 59u, year, month, day);
        } else if (n > 59) {
            decode_march_based<int64_t>(int64_t{n} - 59, year, month, day);
        } else {
            // January and February of year 00 lie before the March-based count.
            const int64_t m = (int64_t{n} - 1) / 31 + 1;
            year = 0;
            month = static_cast<int32_t>(m);
            day = static_cast<int32_t>(n - 31 * (m - 1));
        }
        return;
    }
    // 64-bit intermediates: unvalidated input must not overflow.
    day_number = encode_march_based<int64_t>(year, month, day);
}
bool LEAP_YEAR(int32_t year);
// The days of a month (1..12) of a full Gregorian year, as outside files give dates.
int32_t days_in_month(int32_t year, int32_t month);
// Dates read from a file can be anything; no real pair is a billion days apart, and the bound
// keeps the difference of two such counts within 32 bits for the callers.
inline constexpr int32_t FARTHEST_DAYS = 1'000'000'000;
// Days from from_date to to_date, across a century boundary too; -1 when either is -1. Inline:
// the ratings ask it for every past race several times over.
inline int32_t DAYS_PAST(int32_t from_date, int32_t to_date) {
    constexpr int64_t FARTHEST = FARTHEST_DAYS;
    // Day numbers restart every century: a negative difference crosses into the next one.
    // Two dates of 0..FARTHEST, as on any real card, differ within 32 bits and within the bound.
    if (static_cast<uint32_t>(from_date) <= FARTHEST &&
        static_cast<uint32_t>(to_date) <= FARTHEST) {
        const int32_t d = to_date - from_date;
        return d < 0 ? d + DAYS_PER_CENTURY : d;
    }
    if (from_date == -1 || to_date == -1) return -1;
    int64_t d = int64_t{to_date} - from_date;
    if (d < 0) d = d + DAYS_PER_CENTURY;
    return static_cast<int32_t>(d < -FARTHEST ? -FARTHEST : d > FARTHEST ? FARTHEST : d);
}
// The two-digit year of a day number. Inline: every past race's age on the day asks it. For any
// real date the March-based year is all there is to work out: a day from the 307th of its year
// on (January, February) falls in the next; other numbers are decoded in full.
inline int32_t year_in_century(int32_t day_number) {
    if (day_number > 59 && day_number < (1 << 28)) {
        const uint32_t t = static_cast<uint32_t>(day_number) - 59u;
        const uint32_t y = (4 * t - 1) / 1461;
        const uint32_t d = (4 * t - 1461 * y + 3) / 4;
        return static_cast<int32_t>((d >= 307 ? y + 1 : y) % 100);
    }
    int32_t number = day_number;
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    DATEED(number, year, month, day, DATEED_DECODE);
    return year % 100;
}
// The day number of January 1 of a year (its last two digits count).
inline int32_t january_first(int32_t year) {
    return encode_march_based<int32_t>(year, 1, 1);
}
// The 9-character form of a date: day right-aligned, "-", month abbreviation, "-", two-digit year.
void date_text(int32_t year, int32_t month, int32_t day, TextRef text);
// Loads the time zone, which the first local-time conversion would otherwise do on the heap.
// Called once at start-up.
void load_time_zone();
// The local date at a time: full year, month, day and the text date_text forms.
struct LocalDate {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    Text<9> text;
};
// The local date at now. A batch run asks it for every race: the date last converted is kept
// until now passes that day's end or goes back before the moment it was converted.
const LocalDate& local_date(std::time_t now);
// Today's local date: full year, day, month and the 9-character text " 5-Jan-93".
void SYSDATE(int32_t& year, int32_t& day, int32_t& month, TextRef text);

}  // namespace dorb::util
