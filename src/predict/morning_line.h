#pragma once
// A horse's morning line: the track's odds before the betting opens, to one dollar.

#include <cstdint>

#include "card/race_card.h"

namespace dorb::predict {

// The morning line of the horse in the card's slot, odds::NO_MORNING_LINE when not known (a
// morning line of 0, which no track gives, counts as not known too).
double morning_line_of(const card::RaceCard& card, int32_t slot);

}  // namespace dorb::predict
