#include "predict/number_fields.h"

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

void put_integer(util::TextRef field, int32_t value) {
    put_number(field, value, false);
}

void put_signed(util::TextRef field, int32_t value) {
    put_number(field, value, true);
}

}  // namespace dorb::predict
