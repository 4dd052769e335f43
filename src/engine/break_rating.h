#pragma once
// Break factor: average of the two best break positions among the last three races of the
// form cycle, combined with today's post position.

#include "engine/factor_values.h"

namespace dorb::engine {

// Value: the average break position, or MISSING_REAL.
void BREAK_RATING(const card::RaceCard& card, const FormCycles& cycles, FactorValues& values);

}  // namespace dorb::engine
