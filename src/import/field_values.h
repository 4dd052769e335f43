#pragma once
// The values of a card file's fields: numbers with blanks around them, dates, and texts.

#include <cstdint>
#include <string_view>

namespace dorb::import {

enum class Reading { empty, invalid, number };

inline constexpr int64_t THOUSANDTHS = 1000;

// A decimal number in thousandths, exact to three decimals (further digits are dropped, so
// that a value is rounded only once, by its user); blanks around it are ignored.
Reading read_thousandths(std::string_view field, int64_t& thousandths);
// A number rounded to a whole one (halves away from zero).
Reading read_whole(std::string_view field, int64_t& value);

struct CalendarDate {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
};
// "YYYYMMDD" naming a real day.
Reading read_date(std::string_view field, CalendarDate& date);
// The card's day number of a date.
int32_t day_number_of(const CalendarDate& date);

// The field without blanks around it.
inline std::string_view trimmed(std::string_view field) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    const char* first = field.data();
    const char* last = first + field.size();
    while (first != last && blank(*first)) ++first;
    while (last != first && blank(last[-1])) --last;
    return {first, static_cast<std::size_t>(last - first)};
}

}  // namespace dorb::import
