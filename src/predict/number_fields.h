#pragma once
// Numbers written into the fixed fields of the prediction's lines: rounded to the nearest
// integer, right-aligned, asterisks when they do not fit.

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>

#include "util/text.h"
#include "util/text_utils.h"

namespace dorb::predict {

// Nearest integer, halves away from zero. Values beyond the 32-bit range (the missing real among
// them) give the nearest end of the range, which fits no field. Inline: every past race shows
// two.
inline int32_t nearest_integer(float value) {
    // The range check also catches NaN. Within the range the whole part is exact, and so is the
    // part after the point: halves go away from zero.
    if (!(value > -2147483648.0F)) return std::numeric_limits<int32_t>::min();
    if (!(value < 2147483648.0F)) return std::numeric_limits<int32_t>::max();
    int32_t whole = static_cast<int32_t>(value);
    const float rest = value - static_cast<float>(whole);
    if (rest >= 0.5F) ++whole;
    if (rest <= -0.5F) --whole;
    return whole;
}

// The digits of value, two at a time, and its sign (when negative or plus_sign is asked) written
// leftwards from end, no further than begin: where they start, or nullptr when they do not fit.
inline char* digits_leftwards(char* begin, char* end, int32_t value, bool plus_sign) {
    char* out = end;
    // The magnitude of every 32-bit value fits 32 bits unsigned.
    uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    while (magnitude >= 10u) {
        if (out - begin < 2) return nullptr;
        const std::size_t pair = 2 * (magnitude % 100u);
        out -= 2;
        out[0] = util::DIGIT_PAIRS[pair];
        out[1] = util::DIGIT_PAIRS[pair + 1];
        magnitude /= 100u;
    }
    // The leading digit of an odd count, or the one zero.
    if (magnitude != 0u || out == end) {
        if (out == begin) return nullptr;
        *--out = static_cast<char>('0' + magnitude);
    }
    if (plus_sign || value < 0) {
        if (out == begin) return nullptr;
        *--out = value < 0 ? '-' : '+';
    }
    return out;
}

// The numbers below 1,000 right-aligned in three places, their count of digits in the fourth.
inline constexpr int32_t SHORT_NUMBERS = 1000;
inline constexpr std::array<std::array<char, 4>, SHORT_NUMBERS> SHORT_NUMBER_TEXTS = [] {
    std::array<std::array<char, 4>, SHORT_NUMBERS> texts{};
    for (int32_t n = 0; n < SHORT_NUMBERS; ++n) {
        std::array<char, 4>& text = texts[static_cast<std::size_t>(n)];
        text = {util::BLANK, util::BLANK, util::BLANK, 0};
        int32_t rest = n;
        std::size_t at = 3;
        do {
            text[--at] = static_cast<char>('0' + rest % 10);
            rest /= 10;
            ++text[3];
        } while (rest != 0);
    }
    return texts;
}();

// The value right-aligned over a field of a width known where it is written (the past-race
// lines' fields), with a sign in front of every value when plus_sign is asked ("+0", "+220",
// "-4"); asterisks when it does not fit. Its blanks and asterisks are a store or two.
template <std::size_t WIDTH>
void put_number(char* field, int32_t value, bool plus_sign) {
    std::memset(field, util::BLANK, WIDTH);
    // Most figures are short: their digits copied from the table, the sign put before them (a
    // field of four places or more holds any of them signed).
    if constexpr (WIDTH >= 4) {
        if (value > -SHORT_NUMBERS && value < SHORT_NUMBERS) {
            const std::array<char, 4>& text =
                SHORT_NUMBER_TEXTS[static_cast<std::size_t>(value < 0 ? -value : value)];
            std::memcpy(field + WIDTH - 3, text.data(), 3);
            if (plus_sign || value < 0) field[WIDTH - 1 - text[3]] = value < 0 ? '-' : '+';
            return;
        }
        // Four digits (a speed ratio), two pairs; with its sign where there is room for one.
        constexpr int32_t FOUR_DIGITS = 10 * SHORT_NUMBERS;
        const bool signed_fits = WIDTH >= 5 || (!plus_sign && value > 0);
        if (value > -FOUR_DIGITS && value < FOUR_DIGITS && signed_fits) {
            const auto magnitude = static_cast<std::size_t>(value < 0 ? -value : value);
            std::memcpy(field + WIDTH - 4, util::DIGIT_PAIRS.data() + 2 * (magnitude / 100), 2);
            std::memcpy(field + WIDTH - 2, util::DIGIT_PAIRS.data() + 2 * (magnitude % 100), 2);
            if constexpr (WIDTH >= 5)
                if (plus_sign || value < 0) field[WIDTH - 5] = value < 0 ? '-' : '+';
            return;
        }
    } else if constexpr (WIDTH == 2) {
        // Two places: a post position.
        if (value >= 0 && value < 100 && !plus_sign) {
            const std::size_t pair = 2 * static_cast<std::size_t>(value);
            field[0] = value >= 10 ? util::DIGIT_PAIRS[pair] : util::BLANK;
            field[1] = util::DIGIT_PAIRS[pair + 1];
            return;
        }
    } else if constexpr (WIDTH == 3) {
        // Three places: any count of days, a weight to two places with its plus sign.
        if (value >= 0 && value < (plus_sign ? 100 : SHORT_NUMBERS)) {
            const std::array<char, 4>& text = SHORT_NUMBER_TEXTS[static_cast<std::size_t>(value)];
            std::memcpy(field, text.data(), 3);
            if (plus_sign) field[WIDTH - 1 - text[3]] = '+';
            return;
        }
    }
    // More digits than places (the figure not given among them): asterisks at once.
    constexpr int64_t TOO_LONG = [] {
        int64_t power = 1;
        for (std::size_t n = 0; n < WIDTH; ++n) power *= 10;
        return power;
    }();
    if (value >= TOO_LONG || digits_leftwards(field, field + WIDTH, value, plus_sign) == nullptr)
        std::memset(field, '*', WIDTH);
}

// put_number over columns FIRST..LAST of a line, counted from 1.
template <std::size_t FIRST, std::size_t LAST, std::size_t N>
void put_in_columns(util::Text<N>& line, int32_t value, bool plus_sign = false) {
    static_assert(FIRST >= 1 && FIRST <= LAST && LAST <= N);
    put_number<LAST - FIRST + 1>(line.data() + FIRST - 1, value, plus_sign);
}

}  // namespace dorb::predict
