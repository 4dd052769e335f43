#pragma once
// One race of a card file as a race card: what each field becomes, within the range the
// screens allow. A value the card cannot hold is left out (or, for money, held at its field's
// largest) and a warning says so.

#include <cstdint>
#include <string>
#include <vector>

#include "import/card_file.h"

namespace dorb::import {

struct Warning {
    int32_t post = 0;      // 0: the race as a whole
    int32_t paceline = 0;  // 0: the horse as a whole
    std::string text;
    // Money held at its field's largest: the field's name ("purse"), counted per card.
    const char* money_held = nullptr;
    int64_t largest = 0;
};

// Replaces RACE_CARD by the race: its running horses in slots 1..ENTRY_COUNT by post position.
void map_race(const CardRace& race, std::vector<Warning>& warnings);

}  // namespace dorb::import
