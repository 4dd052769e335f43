#pragma once
// Stretch factor: average signed squared gain from the stretch call to the finish over the last
// three races of the form cycle.

#include "engine/factor_values.h"

namespace dorb::engine {

// Value: the average signed squared gain, or MISSING_REAL.
void STRETCH_RATING(const card::RaceCard& card, const FormCycles& cycles, FactorValues& values);

}  // namespace dorb::engine
