#include "predict/number_fields.h"

#include <limits>

#include "util/text_utils.h"

namespace dorb::predict {

namespace {

// The value right-aligned over the whole field, digits written from the right two at a time,
// its sign in front when it is negative or plus_sign is asked; asterisks when digits and sign
// do not fit.
void put_number(util::TextRef field, int32_t value, bool plus_sign) {
    char* const begin = field.data();
    char* const end = begin + field.size();
    char* out = end;
    const auto room = [&](std::ptrdiff_t places) { return out - begin >= places; };
    // The magnitude of every 32-bit value fits 32 bits unsigned.
    uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    const auto overflow = [&] { util::fill_short(begin, field.size(), '*'); };
    while (magnitude >= 10u) {
        if (!room(2)) return overflow();
        const std::size_t pair = 2 * (magnitude % 100u);
        out -= 2;
        out[0] = util::DIGIT_PAIRS[pair];
        out[1] = util::DIGIT_PAIRS[pair + 1];
        magnitude /= 100u;
    }
    // The leading digit of an odd count, or the one zero.
    if (magnitude != 0u || out == end) {
        if (!room(1)) return overflow();
        *--out = static_cast<char>('0' + magnitude);
    }
    if (plus_sign || value < 0) {
        if (!room(1)) return overflow();
        *--out = value < 0 ? '-' : '+';
    }
    util::fill_short(begin, static_cast<std::size_t>(out - begin), util::BLANK);
}

}  // namespace

int32_t nearest_integer(float value) {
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

void put_integer(util::TextRef field, int32_t value) {
    put_number(field, value, false);
}

void put_signed(util::TextRef field, int32_t value) {
    put_number(field, value, true);
}

}  // namespace dorb::predict
