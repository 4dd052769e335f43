/*
 * Provides leap-year and month-length rules, the 9-character date text and today's local date.
 * days_in_month applies the Gregorian rule to a full year, while LEAP_YEAR measures a year with
 * DATEED's day numbers.
 */
#include "util/dates.h"

#include <time.h>

#include <ctime>

#include "util/text_utils.h"

namespace dorb::util {

int32_t days_in_month(int32_t year, int32_t month) {
    constexpr int32_t DAYS[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

// Subtracts the day number of the previous December 31 from this year's: 33968 - 33602 = 366 for
// year 92, so true, but 365 for year 93.
bool LEAP_YEAR(int32_t year) {
    int32_t a = 0;
    int32_t b = 0;
    int32_t month = 12;
    int32_t day = 31;
    int32_t y = year;
    DATEED(a, y, month, day, DATEED_ENCODE);
    if (year % 100 > 0) {
        y = year - 1;
        DATEED(b, y, month, day, DATEED_ENCODE);
    } else {
        y = 99;
        DATEED(b, y, month, day, DATEED_ENCODE);
        a = a + DAYS_PER_CENTURY;
    }
    return a - b > 365;
}

void date_text(int32_t year, int32_t month, int32_t day, TextRef text) {
    CVTINT(text.sub(1, 2), 1, 2, day);
    text.sub(3, 3).assign("-");
    const std::size_t m = month >= 1 && month <= 12 ? static_cast<std::size_t>(month) : 0;
    // Month 3 takes the three letters from offset 6, Mar; a month outside 1 to 12 becomes question
    // marks.
    text.sub(4, 6).assign(m > 0 ? MONTH_ABBREVIATIONS.substr(3 * (m - 1), 3) : "???");
    text.sub(7, 7).assign("-");
    CVTINT(text.sub(8, 9), 2, 2, year % 100);
}

void load_time_zone() {
    ::tzset();
}

void SYSDATE(int32_t& year, int32_t& day, int32_t& month, TextRef text) {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&now, &local) == nullptr) {
        // A failed conversion gives January 1, 1970; the day must be set because a zeroed tm has
        // day 0.
        local = std::tm{};
        local.tm_year = 70;
        local.tm_mday = 1;
    }
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    date_text(year, month, day, text);
}

}  // namespace dorb::util
