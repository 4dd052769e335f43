#pragma once
// Proven-class factor: 1.0 when an entry has recently won or placed closely at today's level,
// else 0.0, by the rules of the family of today's race.

#include "engine/factor_values.h"

namespace dorb::engine {

// Value: the proven flag; 0 throughout where the family's rule does not apply.
void proven_class_rating(const card::RaceCard& card, const FormCycles& cycles,
                         FactorValues& values);

}  // namespace dorb::engine
