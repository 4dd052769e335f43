/*
 * Turns the text of a card field into a number or a date, reporting blank and malformed text as
 * different results so that callers can stay silent about the first and warn about the second.
 * Decimal numbers are computed in integer thousandths, and whole numbers are those thousandths
 * rounded once. The output argument is set only when the result is Reading::number.
 */
#include "import/field_values.h"

#include "util/dates.h"
#include "util/text_utils.h"

namespace dorb::import {

namespace {

// More digits than this cannot be a value of any field: the number is not read.
constexpr int32_t MAX_DIGITS = 15;
constexpr int32_t THOUSANDTHS_DIGITS = 3;

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

}  // namespace

std::string_view trimmed(std::string_view field) {
    while (!field.empty() && is_blank(field.front())) field.remove_prefix(1);
    while (!field.empty() && is_blank(field.back())) field.remove_suffix(1);
    return field;
}

Reading read_thousandths(std::string_view field, int64_t& thousandths) {
    std::string_view text = trimmed(field);
    if (text.empty()) return Reading::empty;
    bool negative = false;
    if (text.front() == '-' || text.front() == '+') {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    int64_t whole = 0;
    int32_t digits = 0;
    std::size_t p = 0;
    for (; p < text.size() && util::is_digit(text[p]); ++p, ++digits) {
        // A sixteenth digit is refused, leading zeros included. Fifteen digits times 1000 stay
        // below 10^18, which int64_t holds, so the arithmetic below cannot overflow.
        if (digits == MAX_DIGITS) return Reading::invalid;
        whole = whole * 10 + (text[p] - '0');
    }
    int64_t fraction = 0;
    int32_t fraction_digits = 0;
    if (p < text.size() && text[p] == '.') {
        for (++p; p < text.size() && util::is_digit(text[p]); ++p, ++fraction_digits)
            if (fraction_digits < THOUSANDTHS_DIGITS) fraction = fraction * 10 + (text[p] - '0');
    }
    // The whole text must be used up and hold at least one digit: "5." and ".5" pass, while "-",
    // "." and "12a" do not.
    if (p != text.size() || digits + fraction_digits == 0) return Reading::invalid;
    // Pads a short fraction to three digits: "1.5" has fraction 5, which becomes 500 and gives
    // 1500.
    for (int32_t d = fraction_digits; d < THOUSANDTHS_DIGITS; ++d) fraction *= 10;
    const int64_t value = whole * THOUSANDTHS + fraction;
    thousandths = negative ? -value : value;
    return Reading::number;
}

Reading read_whole(std::string_view field, int64_t& value) {
    int64_t thousandths = 0;
    const Reading reading = read_thousandths(field, thousandths);
    if (reading == Reading::number) {
        // Rounds the magnitude and then restores the sign, as integer division cuts toward zero:
        // -2500 becomes 3000 and gives -3.
        const int64_t size = (thousandths < 0 ? -thousandths : thousandths) + THOUSANDTHS / 2;
        value = (thousandths < 0 ? -size : size) / THOUSANDTHS;
    }
    return reading;
}

Reading read_date(std::string_view field, CalendarDate& date) {
    const std::string_view text = trimmed(field);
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
    // The month is checked first, so days_in_month is asked only about months 1 to 12.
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
