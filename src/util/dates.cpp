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

namespace {

// The date last converted and the span of time over which it holds, [from, until).
struct DateHeld {
    LocalDate date;
    std::time_t from = 0;
    std::time_t until = 0;
};

DateHeld held;

constexpr std::time_t SECONDS_PER_DAY = 86400;

bool same_day(const std::tm& a, const std::tm& b) {
    return a.tm_year == b.tm_year && a.tm_yday == b.tm_yday;
}

// The first second of the local day after now's (local): the day's seconds left by the clock,
// less the hour or so the clock goes forward before midnight. Only local-time conversions, which
// need nothing from the heap once the zone is loaded. When the last second so found is not of
// the same day after all (two changes of offset in a day), now + 1: the date is read again.
std::time_t next_midnight(const std::tm& local, std::time_t now) {
    const std::time_t elapsed = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
    std::time_t midnight = now + (SECONDS_PER_DAY - elapsed);
    std::tm then{};
    if (localtime_r(&midnight, &then) == nullptr) return now + 1;
    if (then.tm_gmtoff > local.tm_gmtoff) midnight -= then.tm_gmtoff - local.tm_gmtoff;
    const std::time_t last = midnight - 1;
    if (midnight <= now || localtime_r(&last, &then) == nullptr || !same_day(then, local))
        return now + 1;
    return midnight;
}

}  // namespace

const LocalDate& local_date(std::time_t now) {
    if (now >= held.from && now < held.until) return held.date;
    std::tm local{};
    held.from = now;
    if (localtime_r(&now, &local) == nullptr) {
        local = std::tm{};
        local.tm_year = 70;
        local.tm_mday = 1;
        held.until = now + 1;
    } else {
        held.until = next_midnight(local, now);
    }
    LocalDate& date = held.date;
    date.year = local.tm_year + 1900;
    date.month = local.tm_mon + 1;
    date.day = local.tm_mday;
    date_text(date.year, date.month, date.day, date.text);
    return date;
}

void SYSDATE(int32_t& year, int32_t& day, int32_t& month, TextRef text) {
    const LocalDate& today = local_date(std::time(nullptr));
    year = today.year;
    month = today.month;
    day = today.day;
    text.sub(1, 9).assign(today.text);
}

}  // namespace dorb::util
