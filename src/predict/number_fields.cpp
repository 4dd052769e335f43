#include "predict/number_fields.h"

#include <limits>

#include "util/text_utils.h"

namespace dorb::predict {

namespace {

// The value right-aligned over the whole field, digits written from the right, its sign in
// front when it is negative or plus_sign is asked; asterisks when digits and sign do not fit.
void put_number(util::TextRef field, int32_t value, bool plus_sign) {
    char* const begin = field.data();
    char* out = begin + field.size();
    // The magnitude of every 32-bit value fits 32 bits unsigned.
    uint32_t magnitude =
        value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    const bool sign = plus_sign || value < 0;
    do {
        if (out == begin) {
            util::fill_short(begin, field.size(), '*');
            return;
        }
        *--out = static_cast<char>('0' + magnitude % 10u);
        magnitude /= 10u;
    } while (magnitude != 0u);
    if (sign) {
        if (out == begin) {
            util::fill_short(begin, field.size(), '*');
            return;
        }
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
