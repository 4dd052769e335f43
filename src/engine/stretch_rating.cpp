/*
 * Rates each entry by the positions it gains or loses from the stretch call to the finish. The
 * average is kept as the value, while a filled copy supplies first the term and then the rank.
 * Terms beyond the leading ranks are zeroed before the column is centred over the field.
 */
#include "engine/stretch_rating.h"

#include "card/race_card.h"
#include "engine/card_reading.h"
#include "engine/work_table.h"

namespace dorb::engine {
namespace {

using card::MISSING;
using card::MISSING_REAL;

enum Column { AVERAGE_GAIN = 1, GAIN_RANK, TERM };

constexpr int32_t RACES_READ = 3;
constexpr int32_t FILL_WITH_ZERO = -10000;
constexpr int32_t LAST_RANK_WITH_TERM = 3;

// Mean signed square of the positions gained from the stretch call to the finish over the last
// three races of the form cycle that have both calls, or MISSING_REAL.
float average_gain(const card::RaceCard& c, int32_t entry, int32_t current_cycle) {
    float sum = 0.0f;
    int32_t count = 0;
    for (int32_t k = 1; k <= current_cycle && count < RACES_READ; ++k) {
        const int32_t stretch = c.PL_STRETCH_CALL(entry, k);
        const int32_t finish = c.PL_FINISH_CALL(entry, k);
        // A race lacking either call is passed over without using up one of the three.
        if (stretch == MISSING || finish == MISSING) continue;
        const int32_t gain = stretch - finish;
        // Multiplying by the absolute gain keeps the sign: fifth to second adds 9, second to
        // fourth adds -4, and those two races average 2.5.
        sum += static_cast<float>(gain * (gain < 0 ? -gain : gain));
        ++count;
    }
    return count == 0 ? MISSING_REAL : sum / static_cast<float>(count);
}

}  // namespace

void STRETCH_RATING(const card::RaceCard& card, const FormCycles& cycles, FactorValues& values) {
    WorkTable<TERM> table(values, AVERAGE_GAIN, GAIN_RANK, TERM);
    const int32_t n = race_entries(card);
    for (int32_t j = 1; j <= n; ++j) {
        table(j, AVERAGE_GAIN) = average_gain(card, j, cycles.stretches[j - 1]);
        table(j, GAIN_RANK) = table(j, AVERAGE_GAIN);
    }
    table.fill_missing(GAIN_RANK, FILL_WITH_ZERO, n);
    // Must precede rank(), which overwrites the gains in GAIN_RANK with ranks.
    for (int32_t j = 1; j <= n; ++j) table(j, TERM) = table(j, GAIN_RANK);
    table.rank('D', GAIN_RANK, n);
    for (int32_t j = 1; j <= n; ++j) {
        // AVERAGE_GAIN was never filled, so it still marks these entries; in a field of 8 they get
        // rank 9 and thus a zero term.
        if (table(j, AVERAGE_GAIN) == MISSING_REAL) table(j, GAIN_RANK) = static_cast<float>(n + 1);
        if (table(j, GAIN_RANK) > LAST_RANK_WITH_TERM) table(j, TERM) = 0.0f;
    }
    table.scale(TERM, SUBTRACT_MEAN, n);
}

}  // namespace dorb::engine
