/*
 * Gives the factors loop bounds clamped to the card's tables, a day number within the year, and
 * win/loss records in which a partly given year counts as not given. read_records reads each year
 * through read_year and adds last year to this one.
 */
#include "engine/card_reading.h"

#include <algorithm>

#include "card/race_card.h"
#include "util/dates.h"

namespace dorb::engine {
namespace {

using card::MISSING;

bool read_year(const card::RaceCard& c, int32_t entry, int32_t year, bool with_earnings,
               Record& record) {
    const Record r{c.RECORD_STARTS(entry, year), c.RECORD_WINS(entry, year),
                   c.RECORD_PLACES(entry, year), c.RECORD_SHOWS(entry, year),
                   with_earnings ? c.RECORD_EARNINGS(entry, year) : 0};
    if (r.starts == MISSING || r.wins == MISSING || r.places == MISSING || r.shows == MISSING ||
        r.earnings == MISSING)
        return false;
    record = r;
    return true;
}

}  // namespace

int32_t race_entries(const card::RaceCard& card) {
    return std::clamp(card.ENTRY_COUNT, 0, card::ENTRY_SLOTS);
}

int32_t pacelines_of(const card::RaceCard& card, int32_t entry) {
    return std::clamp(card.PACELINE_COUNT(entry), 0, card::PACELINES);
}

int32_t day_of_year(int32_t date) {
    // The + 1 makes January 1 itself day 1, so February 1, which is 31 days later, comes out as
    // 32.
    return date - util::january_first(util::year_in_century(date)) + 1;
}

void read_records(const card::RaceCard& card, int32_t entry, bool with_earnings, Record& this_year,
                  Record& both_years) {
    // read_year leaves its target untouched when a field is missing, so the zeros set here are
    // what then remain.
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
