#pragma once
// Activity factor: races in the entry's current form cycle.

#include "engine/factor_values.h"

namespace dorb::engine {

// Value: the races of the current form cycle.
void ACTIVITY_RATING(const card::RaceCard& card, const FormCycles& cycles, FactorValues& values);

}  // namespace dorb::engine
