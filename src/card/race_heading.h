#pragma once
// The two heading lines of a race: where and when, and what kind of race.

#include <cstdint>

#include "util/text.h"

namespace dorb::card {

// text = track name and colon, date, " - Race" and number. name_end = length through the colon,
// date_end = length through the date, race_start = date_end + 4 (the "R" of "Race").
void RACE_IDENTIFICATION(int32_t& race_start, int32_t& date_end, int32_t& name_end,
                         util::TextRef text, int32_t race_number, int32_t date,
                         util::TextView track_code);
// text = distance, class and price ("6 f. - Clm $12,500").
void RACE_DESCRIPTION(util::TextRef text, int32_t price, int32_t class_code, int32_t distance);

}  // namespace dorb::card
