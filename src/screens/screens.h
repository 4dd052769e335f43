#pragma once
// The data-entry screens, one per step of keying in a race. Each takes the edit exit KEY: in, how
// the previous step ended (ACCEPTED when the driver comes forward); out, ACCEPTED to go on to the
// next screen or ESCAPE to go back. help is the run's help text, shown on "?". Screens that work
// on one entry take its entry number, 1 to 20.

#include <cstdint>

#include "fields/editing.h"
#include "fields/field_editors.h"
#include "fields/help.h"
#include "screens/race_selection_memory.h"
#include "util/text.h"

namespace dorb::screens {

inline constexpr std::size_t TRACK_NAME_LENGTH = 35;

// Today's track and date; TRACK_NAME receives the track's full name (blank after clearing).
// Today's date becomes the reference of the dates keyed later.
void TRACK_SCREEN(fields::EditExit& KEY, fields::HelpText& help, util::TextRef TRACK_NAME,
                  fields::DateReference& dates);
// The race number: proposes the race after the last one when coming forward (KEY ACCEPTED).
void RACE_SELECTION_SCREEN(fields::EditExit& KEY, fields::HelpText& help,
                           RaceSelectionMemory& memory);
// The results of the saved race of the card's track, date and race number: finish positions and
// payoffs keyed and saved into its race file on OK (KEY ACCEPTED). The card then holds the saved
// race; on Escape (KEY ESCAPE), or when the file cannot be read or written, it is as it was.
void results_screen(fields::EditExit& KEY, fields::HelpText& help);
// Today's distance, class, price, age restriction and number of entries.
void RACE_SCREEN(fields::EditExit& KEY, fields::HelpText& help);
// The horse's name, or Enter on the empty name to scratch the entry.
void ENTRY_SELECTION_SCREEN(fields::EditExit& KEY, fields::HelpText& help, int32_t ENTRY);
// Sex, age, today's weight and the win/loss records of this year and last year.
void ENTRY_SCREEN(fields::EditExit& KEY, fields::HelpText& help, int32_t ENTRY);
// The past performances: date, track, distance, condition, class and price; sets PACELINE_COUNT.
void PACELINE_SELECTION_SCREEN(fields::EditExit& KEY, fields::HelpText& help, int32_t ENTRY,
                               fields::DateReference& dates);
// Weight carried, the three calls and the lengths of every paceline (PACELINE_COUNT at least 1).
void CALLS_SCREEN(fields::EditExit& KEY, fields::HelpText& help, int32_t ENTRY);
// Winning time and speed index of every paceline (PACELINE_COUNT at least 1).
void SPEED_SCREEN(fields::EditExit& KEY, fields::HelpText& help, int32_t ENTRY);
// The number of consecutive races as favourite.
void MISC_DATA_SCREEN(fields::EditExit& KEY, fields::HelpText& help, int32_t ENTRY);
// The whole field of a loaded race, post position p in entry p, one line each; ENTRY is the
// highlighted post, in and out. KEY out: ACCEPTED to predict (P), ACCEPTED_EMPTY to open the
// horse in ENTRY (Enter), ESCAPE to go back. changed is called with the highlighted post after
// every scratch or scratch taken back, so that the change can be saved at once.
using FieldChanged = void (*)(int32_t post);
void field_screen(fields::EditExit& KEY, fields::HelpText& help, int32_t& ENTRY,
                  FieldChanged changed);

}  // namespace dorb::screens
