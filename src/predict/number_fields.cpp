#include "predict/number_fields.h"

#include <cmath>
#include <limits>

#include "util/text_utils.h"

namespace dorb::predict {

int32_t nearest_integer(float value) {
    // std::round rounds halves away from zero; the range check also catches NaN.
    const double rounded = std::round(static_cast<double>(value));
    if (!(rounded > std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (!(rounded < std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

void put_integer(util::TextRef field, int32_t value) {
    util::CVTINT(field, 0, static_cast<int32_t>(field.size()), value);
}

void put_signed(util::TextRef field, int32_t value) {
    put_integer(field, value);
    if (value < 0 || field.size() == 0 || field[0] == '*') return;
    // The plus sign needs the blank in front of the digits.
    if (field[0] != util::BLANK) {
        field.fill('*');
        return;
    }
    std::size_t first_digit = 0;
    while (field[first_digit] == util::BLANK) ++first_digit;
    field[first_digit - 1] = '+';
}

}  // namespace dorb::predict
