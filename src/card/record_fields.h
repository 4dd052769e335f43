#pragma once
// Fields of the race file's text records: fixed-column integers and fixed-point numbers, and
// numbers in free form (separated by blanks or commas).

#include <cstdint>
#include <span>

#include "util/text.h"
#include "util/text_utils.h"

namespace dorb::card::record {

// value right-aligned in the field of the given width (known when compiled) that ends just before
// end, as util::CVTINT writes it: asterisks when it does not fit. The field is blank already, as
// a record being built is.
template <int32_t width>
inline void put_integer_on_blanks(char* end, int32_t value) {
    static_assert(width >= 1);
    // Every 32-bit value has at most ten digits and a sign.
    constexpr auto power_of_ten = [](int32_t n) {
        int64_t p = 1;
        for (int32_t i = 0; i < n && i < 11; ++i) p *= 10;
        return p;
    };
    constexpr int64_t WIDEST = power_of_ten(width) - 1;
    constexpr int64_t LOWEST = 1 - power_of_ten(width - 1);
    if (int64_t{value} > WIDEST || int64_t{value} < LOWEST) {
        util::fill_short(end - width, width, '*');
        return;
    }
    const uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    end = util::put_digits_leftwards(end, magnitude);
    if (value < 0) end[-1] = '-';
}

// hundredths / 100 with two decimals, right-aligned likewise; -1 (not given) is written -1.00.
void put_hundredths(util::TextRef line, int32_t first, int32_t width, int32_t hundredths);

// Reads positions first..first + width - 1. Blanks anywhere are ignored and an all-blank field is
// 0; false for anything but an optionally signed run of digits that fits in 32 bits.
bool get_integer(util::TextView line, int32_t first, int32_t width, int32_t& value);
// A run of integer fields of one width from position first on, one value each.
bool get_integers(util::TextView line, int32_t first, int32_t width, std::span<int32_t> values);

// A decimal number read in free form, rounded to hundredths (halves away from zero).
struct Decimal {
    int32_t hundredths = 0;  // magnitude
    bool negative = false;   // below zero (-0.00 is not)
    bool positive = false;   // above zero
};

// Reads a fixed-point field the way get_integer reads an integer field.
bool get_decimal(util::TextView line, int32_t first, int32_t width, Decimal& value);

// Reads the numbers of one record in turn. A record must hold all the numbers asked of it:
// a record that runs out gives false, it is never continued on the next one.
class FreeForm {
  public:
    explicit FreeForm(util::TextView record) : record_(record) {}
    bool next_integer(int32_t& value);
    bool next_decimal(Decimal& value);

  private:
    // The next item, between separators; false when none is left.
    bool next_item(util::TextView& item);
    util::TextView record_;
    std::size_t position_ = 0;
};

}  // namespace dorb::card::record
