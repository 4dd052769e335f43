#pragma once
// dorb-predict --csv: the predicted races for a spreadsheet, one row per running horse in
// predicted order. Texts go out as UTF-8; a value not known is left empty.

#include <cstdint>
#include <string>
#include <string_view>

#include "card/race_card.h"
#include "predict/field_odds.h"

namespace dorb::predict {

inline constexpr std::string_view ODDS_CSV_HEADER =
    "file,track,date,race,post,name,score,rank,win_probability,fair_odds,morning_line\n";

// The four-digit year of a race in the year_in_century: races are run by now, so the latest
// such year that is not after next year (a card may be made up a day ahead, across New Year).
int32_t race_year(int32_t year_in_century, int32_t this_year);

// Appends the rows of the field predicted from the card, read from the file named: the date
// as YYYY-MM-DD, the chance of winning to four decimals, the fair odds to one and the morning
// line to two; the score of a horse with nothing to rate on is left empty.
void append_csv_rows(std::string& out, std::string_view file, const card::RaceCard& card,
                     const FieldOdds& field, int32_t this_year);

}  // namespace dorb::predict
