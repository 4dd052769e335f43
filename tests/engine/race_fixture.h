#pragma once
// Builds small race cards for the engine tests: a race header, running entries in slots
// 1..n (post position = slot), records and past races appended most recent first.

#include <gtest/gtest.h>

#include <cstdint>

#include "card/race_card.h"
#include "engine/factor_values.h"

namespace dorb::engine::testing {

// January 20, 1993 (day 20 of a non-leap year) and June 15, 1993 (day 166).
inline constexpr int32_t JANUARY_20_1993 = 33988;
inline constexpr int32_t JUNE_15_1993 = 34134;

struct PastRace {
    int32_t days_ago = 10;
    int32_t distance = 1320;
    int32_t race_class = 1;
    int32_t price = -1;
    int32_t finish = 1;
    int32_t lengths = 0;
    int32_t time = 6680;  // the standard time for 1320 yards
    int32_t weight = 120;
    int32_t condition = 1;
    int32_t break_call = -1;
    int32_t stretch_call = -1;
};

inline void start_race(int32_t today_class, int32_t entries, int32_t distance = 1320,
                       int32_t today_date = JUNE_15_1993, int32_t price = -1) {
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);
    card::RaceCard& c = card::RACE_CARD;
    c.TODAY_DATE = today_date;
    c.TODAY_DISTANCE = distance;
    c.TODAY_CLASS = today_class;
    c.TODAY_PRICE = price;
    c.ENTRY_COUNT = entries;
    for (int32_t j = 1; j <= entries; ++j) {
        c.set_scratched(j, false);
        c.POST_POSITION(j) = j;
        c.ENTRY_AGE(j) = 4;
        c.TODAY_WEIGHT(j) = 120;
        c.PACELINE_COUNT(j) = 0;
    }
}

inline void set_record(int32_t entry, int32_t year, int32_t starts, int32_t wins, int32_t places,
                       int32_t shows, int32_t earnings) {
    card::RaceCard& c = card::RACE_CARD;
    c.RECORD_STARTS(entry, year) = starts;
    c.RECORD_WINS(entry, year) = wins;
    c.RECORD_PLACES(entry, year) = places;
    c.RECORD_SHOWS(entry, year) = shows;
    c.RECORD_EARNINGS(entry, year) = earnings;
}

inline void add_past_race(int32_t entry, const PastRace& r) {
    card::RaceCard& c = card::RACE_CARD;
    const int32_t k = ++c.PACELINE_COUNT(entry);
    c.PL_DATE(entry, k) = r.days_ago == -1 ? -1 : c.TODAY_DATE - r.days_ago;
    c.PL_DISTANCE(entry, k) = r.distance;
    c.PL_CONDITION(entry, k) = r.condition;
    c.PL_CLASS(entry, k) = r.race_class;
    c.PL_PRICE(entry, k) = r.price;
    c.PL_WEIGHT(entry, k) = r.weight;
    c.PL_BREAK_CALL(entry, k) = r.break_call;
    c.PL_STRETCH_CALL(entry, k) = r.stretch_call;
    c.PL_FINISH_CALL(entry, k) = r.finish;
    c.PL_LENGTHS(entry, k) = r.lengths;
    c.PL_TIME(entry, k) = r.time;
}

// What a factor makes of the field on the card as it stands.
inline FactorValues rated(RateFactor rate) {
    FormCycles cycles;
    find_form_cycles(card::RACE_CARD, cycles);
    FactorValues values;
    rate(card::RACE_CARD, cycles, values);
    return values;
}

// The factor's values of entries 1..n, indexed by entry.
inline std::array<float, card::ENTRY_SLOTS + 1> rate_field(RateFactor rate) {
    const FactorValues rating = rated(rate);
    std::array<float, card::ENTRY_SLOTS + 1> values{};
    for (int32_t j = 1; j <= card::RACE_CARD.ENTRY_COUNT; ++j) values[j] = rating.value_of(j);
    return values;
}

}  // namespace dorb::engine::testing
