#pragma once
// Column layout of the race file's fixed records, shared by its writer and reader.

#include <cstdint>

#include "util/text.h"

namespace dorb::card::layout {

// Header "(A3,6I12)": track, date, race number, distance, class, price, entry records.
inline constexpr int32_t HEADER_WIDTH = 75;
inline constexpr int32_t HEADER_NUMBERS_FIRST = 4;
inline constexpr int32_t HEADER_NUMBER_WIDTH = 12;
inline constexpr int32_t HEADER_NUMBERS = 6;
// Three more I12 columns follow on every save: the entries in the program, the age restriction
// and the entry being keyed. A reader of the fixed columns alone stops before them; a header
// without them reads as the six fixed numbers say.
inline constexpr int32_t HEADER_EXTRAS = 3;
inline constexpr int32_t HEADER_FULL_WIDTH = HEADER_WIDTH + HEADER_EXTRAS * HEADER_NUMBER_WIDTH;
// One I12 more, written only while the race is on the field screen (the backup then): the post
// highlighted there. Every other file keeps the header above, byte for byte. Such a file holds,
// after the race result, the horses scratched on the field screen with their data, each as a
// running entry is written, so that a scratch can still be taken back after a take-up.
inline constexpr int32_t HEADER_FIELD_POST_FIRST = HEADER_FULL_WIDTH + 1;
inline constexpr int32_t HEADER_WITH_FIELD_POST = HEADER_FULL_WIDTH + HEADER_NUMBER_WIDTH;

// Entry "(I3,2x,A18,2x,15I7)": post position, name, then the fifteen entry values.
inline constexpr int32_t ENTRY_WIDTH = 130;
inline constexpr int32_t POST_POSITION_WIDTH = 3;
inline constexpr int32_t NAME_FIRST = 6;
inline constexpr int32_t ENTRY_NUMBERS_FIRST = 26;
inline constexpr int32_t ENTRY_NUMBER_WIDTH = 7;
inline constexpr int32_t ENTRY_NUMBERS = 15;

// Paceline "(I10,2x,A3,12I6)" with eleven values written: date, track, distance .. speed index.
inline constexpr int32_t PACELINE_WIDTH = 81;
inline constexpr int32_t PL_DATE_WIDTH = 10;
inline constexpr int32_t PL_TRACK_FIRST = 13;
inline constexpr int32_t PL_NUMBERS_FIRST = 16;
inline constexpr int32_t PL_NUMBER_WIDTH = 6;
inline constexpr int32_t PL_NUMBERS = 11;

// Entry result "(I8,3F8.2)" and race result "(3F10.2)".
inline constexpr int32_t ENTRY_RESULT_WIDTH = 32;
inline constexpr int32_t FINISH_WIDTH = 8;
inline constexpr int32_t ENTRY_AMOUNT_WIDTH = 8;
inline constexpr int32_t RACE_RESULT_WIDTH = 30;
inline constexpr int32_t RACE_AMOUNT_WIDTH = 10;

using Record = util::Text<ENTRY_WIDTH>;

// First column of the n-th (1-based) field of a run of equal fields.
constexpr int32_t field_first(int32_t run_first, int32_t width, int32_t n) {
    return run_first + (n - 1) * width;
}

}  // namespace dorb::card::layout
