/*
 * Turns the number of races in each entry's current form cycle into a stepped term, then scales
 * the terms across the field.
 */
#include "engine/activity_rating.h"

#include "engine/card_reading.h"
#include "engine/work_table.h"

namespace dorb::engine {
namespace {

enum Column { CYCLE_RACES = 1, TERM };

// Idle horses score up, busy ones down.
float activity_value(int32_t races) {
    // No races gives 1, one or two give 0, three or more give -1.
    if (races == 0) return 1.0f;
    return races <= 2 ? 0.0f : -1.0f;
}

}  // namespace

void ACTIVITY_RATING(const card::RaceCard& card, const FormCycles& cycles, FactorValues& values) {
    WorkTable<TERM> table(values, CYCLE_RACES, 0, TERM);
    const int32_t n = race_entries(card);
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t current_cycle = cycles.activity[j - 1];
        table(j, CYCLE_RACES) = static_cast<float>(current_cycle);
        table(j, TERM) = activity_value(current_cycle);
    }
    // Z-scores need the whole field's terms, so scaling waits for the loop to end.
    table.scale(TERM, Z_SCORES, n);
}

}  // namespace dorb::engine
