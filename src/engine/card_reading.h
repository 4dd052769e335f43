#pragma once
// How the factors read the race card: counts kept within the card's tables, the day of the
// year, and the win/loss records of the two years.

#include <cstdint>

#include "card/race_card.h"

namespace dorb::engine {

// ENTRY_COUNT, kept within the entry slots.
int32_t race_entries(const card::RaceCard& card);
// PACELINE_COUNT of the entry, kept within the pacelines an entry has.
int32_t pacelines_of(const card::RaceCard& card, int32_t entry);
// 1 for January 1 of the date's year.
int32_t day_of_year(int32_t date);

struct Record {
    int32_t starts = 0;
    int32_t wins = 0;
    int32_t places = 0;
    int32_t shows = 0;
    int32_t earnings = 0;
};
// This year's record (all 0 unless its fields are all given) and the two years summed (this
// year's alone unless last year's fields are all given). Earnings count among the fields that
// must be given only when with_earnings.
void read_records(const card::RaceCard& card, int32_t entry, bool with_earnings, Record& this_year,
                  Record& both_years);

}  // namespace dorb::engine
