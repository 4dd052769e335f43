/*
 * Adds up each entry's starts over two years in allowance races and scales a copy as the term,
 * leaving the raw count as the value.
 */
#include "engine/experience_rating.h"

#include "card/race_card.h"
#include "card/race_class.h"
#include "engine/card_reading.h"
#include "engine/work_table.h"

namespace dorb::engine {
namespace {

using card::MISSING;

enum Column { STARTS = 1, TERM };

// A missing year counts as 0, so the other year still counts: 5 starts and a missing year give 5.
int32_t starts_or_none(int32_t starts) {
    return starts == MISSING ? 0 : starts;
}

}  // namespace

void EXPERIENCE_RATING(const card::RaceCard& c, const FormCycles&, FactorValues& values) {
    WorkTable<TERM> table(values, STARTS, 0, TERM);
    const int32_t n = race_entries(c);
    if (c.TODAY_CLASS != card::code_of(card::RaceClass::allowance)) return;
    for (int32_t j = 1; j <= n; ++j) {
        table(j, STARTS) = static_cast<float>(starts_or_none(c.RECORD_STARTS(j, 1)) +
                                              starts_or_none(c.RECORD_STARTS(j, 2)));
        table(j, TERM) = table(j, STARTS);
    }
    table.scale(TERM, Z_SCORES, n);
}

}  // namespace dorb::engine
