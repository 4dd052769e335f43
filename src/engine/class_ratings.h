#pragma once
// Class factor: earnings per weighted finish in the money, rated by the family of today's
// race. A class the families do not hold (a class not given among them) rates 0 throughout.

#include "engine/factor_values.h"

namespace dorb::engine {

// Value: thousands of dollars per weighted finish; ranked over the field.
void class_rating(const card::RaceCard& card, const FormCycles& cycles, FactorValues& values);

}  // namespace dorb::engine
