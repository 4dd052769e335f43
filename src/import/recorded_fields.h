#pragma once
// The fields of a race file that the user records rather than the card brings: the one list of
// what a new import of the card keeps from the race file already there.

#include "card/race_card.h"

namespace dorb::import {

// True when the race holds anything the user recorded.
bool holds_recorded_fields(const card::RaceCard& race);
// Copies what the user recorded in `recorded` into `fresh`, the same race from the card, entry
// by post position; false (and `fresh` unchanged) when an entry with recorded fields has no
// running entry at its post position in `fresh`.
bool carry_recorded_fields(const card::RaceCard& recorded, card::RaceCard& fresh);

}  // namespace dorb::import
