#pragma once
// The race file: a fixed-column text image of the race card, and its naming scheme.
// Result codes: 0 done, 1 write error or unreadable/invalid file, -1 file cannot be opened.

#include <cstdint>
#include <string_view>

#include "card/race_file_schema.h"
#include "util/text.h"

namespace dorb::card {

inline constexpr std::string_view RACE_FILE_NAME_TEMPLATE = "X__xxxxx.xx";
inline constexpr std::size_t RACE_FILE_NAME_LENGTH = 11;
// The largest hundredths the result records hold: F8.2 for an entry's amounts, F10.2 for the
// race's. Larger ones are refused on reading.
inline constexpr int32_t LARGEST_ENTRY_AMOUNT =
    schema::legal_of(schema::FieldId::RESULT_AMOUNT).highest;
inline constexpr int32_t LARGEST_RACE_AMOUNT =
    schema::legal_of(schema::FieldId::RACE_RESULT_AMOUNT).highest;

// Writes the running entries in post-position order; leaves slots 1..ENTRY_COUNT sorted by
// post position. The old file is replaced only when the whole new one has been written.
void WRITE_FILE(int32_t& result, int32_t unit, util::TextView name);
// Replaces the card by the file's race. Running entries fill slots 1..ENTRY_COUNT in file order,
// the post positions not in the file follow, scratched.
void READ_FILE(int32_t& result, int32_t unit, util::TextView name);
// READ_FILE and WRITE_FILE on the next free unit: the result code of READ_FILE, and true when
// the file was written.
int32_t load_race_file(util::TextView name);
bool save_race_file(util::TextView name);
// The line number of the last record READ_FILE asked for: after result 1, the line that could
// not be read (one past the end of a file that stops short).
int32_t last_record_line();
// name = the track, day number and race number on the template "X__xxxxx.xx".
void CONSTRUCT_FILE_NAME(util::TextRef name);
// Sets TODAY_TRACK, TODAY_DATE and RACE_NUMBER from such a name.
void DECOMPOSE_FILE_NAME(util::TextView name);

// Lays a card loaded by READ_FILE out the way it is keyed in: slot p holds post position p for
// p = 1..PROGRAM_ENTRIES (the file's entry, or a scratched empty slot), ENTRY_COUNT =
// PROGRAM_ENTRIES. Whole entries move; names stay, being keyed by post position.
void arrange_by_post_position();

}  // namespace dorb::card
