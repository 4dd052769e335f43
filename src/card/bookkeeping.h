#pragma once
// Race and entry bookkeeping shared by the ratings and the prediction.

#include <cstdint>
#include <span>

#include "card/race_card.h"

namespace dorb::card {

// True when the entry has a past performance or a start this year or last year.
void EXPERIENCED(int32_t entry, bool& experienced, const RaceCard& card = RACE_CARD);
// Compacts slots 1..ENTRY_COUNT to the running entries; ENTRY_COUNT becomes their number.
void DELETE_SCRATCHES(RaceCard& card = RACE_CARD);
// Appends the scratched post positions again after DELETE_SCRATCHES and rebuilds FILE_SLOT.
void RESTORE_SCRATCHES(RaceCard& card = RACE_CARD);
// The card as a prediction leaves it: the running entries compacted (DELETE_SCRATCHES), the
// j-th of them given scores[j - 1] as its PREDICTION_SCORE, the scratched post positions
// restored after them (RESTORE_SCRATCHES).
void RECORD_SCORES(std::span<const int32_t, ENTRY_SLOTS> scores, RaceCard& card = RACE_CARD);
// Splits the entry's past races by the gaps between their dates: current_cycle is the position
// of the last race of the unbroken recent run, previous_cycle the number of races in the run
// before the first layoff. All limits are in days.
void ISOLATE_RACES(int32_t& previous_cycle, int32_t& current_cycle, int32_t max_days,
                   int32_t max_layoff, int32_t max_gap, int32_t max_first_gap, int32_t entry,
                   const RaceCard& card = RACE_CARD);

}  // namespace dorb::card
