#include "engine/experience_rating.h"

#include "card/race_card.h"
#include "engine/card_reading.h"
#include "engine/work_table.h"

namespace dorb::engine {
namespace {

using card::MISSING;
using card::RACE_CARD;

enum Column { STARTS = 1, TERM, ENTRY_NUMBER };
WorkTable<ENTRY_NUMBER> table;

constexpr int32_t ALLOWANCE_CLASS = 3;

int32_t starts_or_none(int32_t starts) {
    return starts == MISSING ? 0 : starts;
}

void rebuild() {
    card::RaceCard& c = RACE_CARD;
    const int32_t n = race_entries();
    table.zero(TERM, n);
    table.number_rows(n);
    if (c.TODAY_CLASS != ALLOWANCE_CLASS) return;
    for (int32_t j = 1; j <= n; ++j) {
        table(j, STARTS) = static_cast<float>(starts_or_none(c.RECORD_STARTS(j, 1)) +
                                              starts_or_none(c.RECORD_STARTS(j, 2)));
        table(j, TERM) = table(j, STARTS);
    }
    table.scale(TERM, Z_SCORES, n);
}

}  // namespace

float EXPERIENCE_RATING(int32_t entry) {
    if (entry == 1) rebuild();
    return table.read(entry, STARTS);
}

float EXPERIENCE_RATING_TERM(int32_t entry) {
    return table.read(entry, TERM);
}

}  // namespace dorb::engine
