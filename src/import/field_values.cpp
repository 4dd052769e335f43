#include "import/field_values.h"

#include "util/dates.h"
#include "util/text_utils.h"

namespace dorb::import {

namespace {

// More digits than this cannot be a value of any field: the number is not read.
constexpr int32_t MAX_DIGITS = 15;

// Digits, and perhaps a point and up to three decimals, with nothing around them: what nearly
// every field holds, read in one pass; false for any other field, left to read_decimal.
[[gnu::always_inline]] inline bool read_plain(std::string_view field, int64_t& whole,
                                              int64_t& thousandths) {
    if (field.empty() || field.size() > MAX_DIGITS) return false;
    const char* p = field.data();
    const char* const end = p + field.size();
    int64_t units = 0;
    for (; p != end; ++p) {
        const auto digit = static_cast<unsigned char>(*p - '0');
        if (digit > 9) break;
        units = units * 10 + digit;
    }
    if (p == field.data()) return false;
    int64_t fraction = 0;
    if (p != end) {
        if (*p != '.' || end - p > 4) return false;
        constexpr int64_t PLACES[] = {THOUSANDTHS / 10, THOUSANDTHS / 100, THOUSANDTHS / 1000};
        for (const int64_t* place = PLACES; ++p != end; ++place) {
            const auto digit = static_cast<unsigned char>(*p - '0');
            if (digit > 9) return false;
            fraction += digit * *place;
        }
    }
    whole = units;
    thousandths = fraction;
    return true;
}

// A decimal number as its whole part and its first three decimals in thousandths (further
// decimals are dropped, so that a value is rounded only once, by its user), both with its sign.
// Every past race of a card line holds a few dozen of these: read through pointers, once. Any
// number, however written; read_plain first takes the usual ones.
Reading read_decimal(std::string_view field, int64_t& whole, int64_t& thousandths) {
    const std::string_view text = trimmed(field);
    const char* p = text.data();
    const char* const end = p + text.size();
    if (p == end) return Reading::empty;
    const bool negative = *p == '-';
    if (*p == '-' || *p == '+') ++p;
    const char* const first_digit = p;
    const char* const last_digit = end - p > MAX_DIGITS ? p + MAX_DIGITS : end;
    int64_t units = 0;
    for (; p != last_digit; ++p) {
        const auto digit = static_cast<unsigned char>(*p - '0');
        if (digit > 9) break;
        units = units * 10 + digit;
    }
    bool any_digit = p != first_digit;
    int64_t fraction = 0;
    // Most fields are whole numbers: they end here.
    if (p != end) {
        if (util::is_digit(*p)) return Reading::invalid;  // too many digits
        if (*p == '.') {
            int64_t place = THOUSANDTHS;
            for (++p; p != end && util::is_digit(*p); ++p) {
                any_digit = true;
                place /= 10;
                fraction += (*p - '0') * place;
            }
        }
        if (p != end) return Reading::invalid;
    }
    if (!any_digit) return Reading::invalid;
    whole = negative ? -units : units;
    thousandths = negative ? -fraction : fraction;
    return Reading::number;
}

}  // namespace

Reading read_thousandths(std::string_view field, int64_t& thousandths) {
    int64_t whole = 0;
    int64_t fraction = 0;
    if (read_plain(field, whole, fraction)) {
        thousandths = whole * THOUSANDTHS + fraction;
        return Reading::number;
    }
    const Reading reading = read_decimal(field, whole, fraction);
    if (reading == Reading::number) thousandths = whole * THOUSANDTHS + fraction;
    return reading;
}

Reading read_whole(std::string_view field, int64_t& value) {
    int64_t whole = 0;
    int64_t fraction = 0;
    if (read_plain(field, whole, fraction)) {
        value = whole + (fraction >= THOUSANDTHS / 2);
        return Reading::number;
    }
    const Reading reading = read_decimal(field, whole, fraction);
    // Halves away from zero.
    if (reading == Reading::number)
        value = whole + (fraction >= THOUSANDTHS / 2) - (fraction <= -THOUSANDTHS / 2);
    return reading;
}

Reading read_date(std::string_view field, CalendarDate& date) {
    // A date with nothing around it, as most are, is its own trimmed text.
    const bool bare =
        field.size() == 8 && util::is_digit(field.front()) && util::is_digit(field.back());
    const std::string_view text = bare ? field : trimmed(field);
    if (text.empty()) return Reading::empty;
    if (text.size() != 8) return Reading::invalid;
    int32_t digits[8];
    for (std::size_t i = 0; i < 8; ++i) {
        if (!util::is_digit(text[i])) return Reading::invalid;
        digits[i] = text[i] - '0';
    }
    const int32_t year = digits[0] * 1000 + digits[1] * 100 + digits[2] * 10 + digits[3];
    const int32_t month = digits[4] * 10 + digits[5];
    const int32_t day = digits[6] * 10 + digits[7];
    if (year < 1900 || month < 1 || month > 12 || day < 1 || day > util::days_in_month(year, month))
        return Reading::invalid;
    date = {year, month, day};
    return Reading::number;
}

int32_t day_number_of(const CalendarDate& date) {
    int32_t number = 0;
    int32_t year = date.year;
    int32_t month = date.month;
    int32_t day = date.day;
    util::DATEED(number, year, month, day, util::DATEED_ENCODE);
    return number;
}

}  // namespace dorb::import
