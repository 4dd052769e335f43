#pragma once
// Experience factor: starts over the last two years, counted in allowance races only.

#include "engine/factor_values.h"

namespace dorb::engine {

// Value: the starts of both years; 0 for every entry outside allowance races.
void EXPERIENCE_RATING(const card::RaceCard& card, const FormCycles& cycles, FactorValues& values);

}  // namespace dorb::engine
