#pragma once
// On-board factor: how often an entry finishes in the money, weighted by position, as a share
// of a win in every start.

#include "engine/factor_values.h"

namespace dorb::engine {

// Value: the share of a win in every start; ranked over the field.
void ON_BOARD_RATING(const card::RaceCard& card, const FormCycles& cycles, FactorValues& values);

}  // namespace dorb::engine
