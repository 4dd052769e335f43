#pragma once
// A horse's name from an outside file (a past-performance card, a result chart), in Latin-1, in
// the card's form: cut to its 18 characters, capitalised as the name editor capitalises typed
// names, in code page 437.

#include <string_view>

#include "card/race_card.h"

namespace dorb::card {

void horse_name(std::string_view field, EntryName& name);

// One Latin-1 byte in code page 437: the same character, else its unaccented letter; a blank
// for control characters and for symbols code page 437 does not have.
char latin1_to_cp437(unsigned char byte);

}  // namespace dorb::card
