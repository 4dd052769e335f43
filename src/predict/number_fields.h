#pragma once
// Numbers written into the fixed fields of the prediction's lines: rounded to the nearest
// integer, right-aligned, asterisks when they do not fit.

#include <cstdint>

#include "util/text.h"

namespace dorb::predict {

// Nearest integer, halves away from zero. Values beyond the 32-bit range (the missing real among
// them) give the nearest end of the range, which fits no field.
int32_t nearest_integer(float value);
// The value right-aligned over the whole field.
void put_integer(util::TextRef field, int32_t value);
// The same with a sign in front of every value: "+0", "+220", "-4".
void put_signed(util::TextRef field, int32_t value);

}  // namespace dorb::predict
