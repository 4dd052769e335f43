#pragma once
// Taking up a saved race: when the race chosen on the race selection screen has a race file in
// the working directory (saved by an earlier prediction, or imported), the card is loaded from
// it as a race file named on the command line is.

#include "card/race_file.h"
#include "util/text.h"

namespace dorb::driver {

// Loads the file of the card's track, date and race number, laid out by post position, and
// says so on the status row; true when the card came from it. A file that cannot be read
// leaves an empty race of that number and says so.
bool take_up_saved_race();

// The file of the race the card holds while it is a loaded one; blank for none.
using NotedRace = util::Text<card::RACE_FILE_NAME_LENGTH>;

// Remembers which race the card holds while it is a loaded one (loaded true), so that choosing
// another race number afterwards does not carry its horses over.
void note_loaded_race(NotedRace& noted, bool loaded);
// False when a loaded race was noted and another race has been chosen since.
bool loaded_race_chosen(const NotedRace& noted);

}  // namespace dorb::driver
