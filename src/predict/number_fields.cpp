#include "predict/number_fields.h"

#include <limits>

#include "util/text_utils.h"

namespace dorb::predict {

namespace {

// The value right-aligned over the whole field; asterisks when it does not fit.
void put_number(util::TextRef field, int32_t value, bool plus_sign) {
    char* const begin = field.data();
    char* const out = digits_leftwards(begin, begin + field.size(), value, plus_sign);
    if (out == nullptr) {
        util::fill_short(begin, field.size(), '*');
        return;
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
