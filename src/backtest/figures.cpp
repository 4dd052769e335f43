/*
 * Turns counts, cents and day numbers into text, using whole numbers throughout so that no binary
 * fraction can shift a rounding. Ratios pass through rounded_tenths once, and write_fixed then
 * only splits the result into digits.
 */
#include "backtest/figures.h"

#include <charconv>

#include "card/labels.h"

namespace dorb::backtest {

namespace {

constexpr const char* NO_FIGURE = "-";

// write_fixed adds no terminating zero; the string is made from the two ends.
std::string fixed_text(int64_t value, int64_t unit, bool plus) {
    char text[MOST_FIXED_CHARS];
    return std::string(text, write_fixed(text, value, unit, plus));
}

}  // namespace

// 1 / 4 becomes (10 + 2) / 4 = 3 tenths, and -1 / 4 becomes -3.
int64_t rounded_tenths(int64_t numerator, int64_t denominator) {
    if (denominator == 0) return 0;
    if (denominator < 0) {
        numerator = -numerator;
        denominator = -denominator;
    }
    const int64_t scaled = numerator * 10;
    const int64_t half = denominator / 2;
    // Halves away from zero: an odd denominator has no exact half, an even one rounds it up.
    if (scaled >= 0) return (scaled + half) / denominator;
    // Division cuts towards zero, so a negative value is rounded as a positive one and its sign
    // put back.
    return -((-scaled + half) / denominator);
}

char* write_fixed(char* at, int64_t value, int64_t unit, bool plus) {
    // The sign is written apart from the digits, or -30 cents would lose it with a whole part of
    // 0.
    const bool negative = value < 0;
    const int64_t magnitude = negative ? -value : value;
    if (negative)
        *at++ = '-';
    else if (plus)
        *at++ = '+';
    at = std::to_chars(at, at + MOST_FIXED_DIGITS, magnitude / unit).ptr;
    *at++ = '.';
    // Going place by place keeps inner zeros: 805 cents gives 8.05. The unit must be a power of
    // ten.
    for (int64_t place = unit / 10, fraction = magnitude % unit; place > 0; place /= 10) {
        *at++ = static_cast<char>('0' + fraction / place);
        fraction %= place;
    }
    return at;
}

std::string tenths_text(int64_t tenths) {
    return fixed_text(tenths, 10, false);
}

std::string percent_text(int64_t part, int64_t whole) {
    if (whole == 0) return NO_FIGURE;
    return tenths_text(rounded_tenths(100 * part, whole));
}

std::string roi_text(int64_t returned, int64_t staked) {
    if (staked == 0) return NO_FIGURE;
    // 830 returned on 800 is 3000 / 800 = 3.75, shown as +3.8.
    return fixed_text(rounded_tenths(100 * (returned - staked), staked), 10, true);
}

std::string dollars_text(int64_t cents) {
    return fixed_text(cents, 100, false);
}

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(' ') + 1 - first));
}

std::string date_text(int32_t date) {
    util::Text<card::DATE_WIDTH> text;
    card::LABEL_DATE(text, date);
    return trimmed(text.view());
}

}  // namespace dorb::backtest
