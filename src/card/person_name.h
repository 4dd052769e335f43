#pragma once
// A jockey's or trainer's name in the one form the card keeps, whatever gave it: "Last, First M"
// (last name, first name, middle initial), capitalised as names are, so that a rider's races from
// cards and from charts count together.

#include "card/card_dimensions.h"
#include "util/text.h"

namespace dorb::card {

using PersonName = util::Text<PERSON_NAME_LENGTH>;

// From its parts, in any case; a part may be empty. Cut to the card's width.
PersonName person_name(util::TextView last, util::TextView first, util::TextView middle);

// From a card file's text: "Last First M" or "Last, First M", the middle initial a single letter
// (a dot after it or not) at the end.
PersonName person_name_from_card(util::TextView text);

}  // namespace dorb::card
