#pragma once
// How the factors read the race card: counts kept within the card's tables, the day of the
// year, and the win/loss records of the two years.

#include <algorithm>
#include <cstdint>

#include "card/race_card.h"

namespace dorb::engine {

// ENTRY_COUNT, kept within the entry slots.
inline int32_t race_entries(const card::RaceCard& card) {
    return std::clamp(card.ENTRY_COUNT, 0, card::ENTRY_SLOTS);
}
// PACELINE_COUNT of the entry, kept within the pacelines an entry has. Inline, as the record
// reading below: every factor asks for every entry.
inline int32_t pacelines_of(const card::RaceCard& card, int32_t entry) {
    return std::clamp(card.PACELINE_COUNT(entry), 0, card::PACELINES);
}
// 1 for January 1 of the date's year.
int32_t day_of_year(int32_t date);

struct Record {
    int32_t starts = 0;
    int32_t wins = 0;
    int32_t places = 0;
    int32_t shows = 0;
    int32_t earnings = 0;
};
// One year's record, false unless its fields are all given (earnings among them only when
// with_earnings; otherwise its earnings are 0).
inline bool read_year(const card::RaceCard& c, int32_t entry, int32_t year, bool with_earnings,
                      Record& record) {
    const Record r{c.RECORD_STARTS(entry, year), c.RECORD_WINS(entry, year),
                   c.RECORD_PLACES(entry, year), c.RECORD_SHOWS(entry, year),
                   with_earnings ? c.RECORD_EARNINGS(entry, year) : 0};
    // Every field tested, without a branch for each.
    const bool missing = (r.starts == card::MISSING) | (r.wins == card::MISSING) |
                         (r.places == card::MISSING) | (r.shows == card::MISSING) |
                         (r.earnings == card::MISSING);
    if (missing) return false;
    record = r;
    return true;
}
// This year's record (all 0 unless its fields are all given) and the two years summed (this
// year's alone unless last year's fields are all given). Earnings count among the fields that
// must be given only when with_earnings.
inline void read_records(const card::RaceCard& card, int32_t entry, bool with_earnings,
                         Record& this_year, Record& both_years) {
    this_year = Record{};
    read_year(card, entry, 1, with_earnings, this_year);
    both_years = this_year;
    Record last_year;
    if (!read_year(card, entry, 2, with_earnings, last_year)) return;
    both_years.starts += last_year.starts;
    both_years.wins += last_year.wins;
    both_years.places += last_year.places;
    both_years.shows += last_year.shows;
    both_years.earnings += last_year.earnings;
}

}  // namespace dorb::engine
