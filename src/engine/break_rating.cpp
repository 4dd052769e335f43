/*
 * Rates each entry by its average break call, where smaller is better, weighted by post position.
 * Gaps are filled from the field before ranking; the rank then decides whether an entry keeps its
 * own figure or takes WORST_BREAK. The resulting terms are scaled over the field last.
 */
#include "engine/break_rating.h"

#include <algorithm>
#include <array>

#include "card/race_card.h"
#include "engine/card_reading.h"
#include "engine/work_table.h"

namespace dorb::engine {
namespace {

using card::MISSING;
using card::MISSING_REAL;

enum Column { AVERAGE_BREAK = 1, BREAK_RANK, TERM };

constexpr int32_t RACES_READ = 3;
constexpr int32_t BEST_KEPT = 2;
constexpr int32_t FILL_BELOW_MEAN = -5;  // half a standard deviation below the field mean
constexpr int32_t LAST_RANK_WITH_OWN_BREAK = 4;
constexpr float WORST_BREAK = 20.0f;

// Mean of the two best of the last three break calls of the form cycle, or MISSING_REAL.
float average_break(const card::RaceCard& card, int32_t entry, int32_t current_cycle) {
    // The calls read so far, best (smallest) first.
    std::array<float, RACES_READ> calls{};
    int32_t count = 0;
    for (int32_t k = 1; k <= current_cycle && count < RACES_READ; ++k) {
        const int32_t call = card.PL_BREAK_CALL(entry, k);
        // A missing call takes none of the three places, so the search goes on to older races
        // within the cycle.
        if (call == MISSING) continue;
        int32_t at = count++;
        // Insertion keeps the calls ascending: 5, 3, 4 ends as 3, 4, 5, and the mean of the best
        // two is 3.5.
        for (; at > 0 && calls[at - 1] > static_cast<float>(call); --at) calls[at] = calls[at - 1];
        calls[at] = static_cast<float>(call);
    }
    if (count == 0) return MISSING_REAL;
    const int32_t kept = std::min(count, BEST_KEPT);
    float sum = 0.0f;
    for (int32_t i = 0; i < kept; ++i) sum += calls[i];
    return sum / static_cast<float>(kept);
}

}  // namespace

void BREAK_RATING(const card::RaceCard& card, const FormCycles& cycles, FactorValues& values) {
    WorkTable<TERM> table(values, AVERAGE_BREAK, BREAK_RANK, TERM);
    const int32_t n = race_entries(card);
    for (int32_t j = 1; j <= n; ++j) {
        table(j, AVERAGE_BREAK) = average_break(card, j, cycles.breaks[j - 1]);
        table(j, BREAK_RANK) = table(j, AVERAGE_BREAK);
    }
    table.fill_missing(BREAK_RANK, FILL_BELOW_MEAN, n);
    // Ranking replaces the averages in BREAK_RANK with ranks, so the filled averages are copied to
    // TERM first.
    for (int32_t j = 1; j <= n; ++j) table(j, TERM) = table(j, BREAK_RANK);
    table.rank('A', BREAK_RANK, n);
    for (int32_t j = 1; j <= n; ++j) {
        // AVERAGE_BREAK was left unfilled and still tells who had no call. In a field of eight
        // such an entry ranks 9 and takes WORST_BREAK; in a field of three it ranks 4 and keeps
        // the filled value.
        if (table(j, AVERAGE_BREAK) == MISSING_REAL)
            table(j, BREAK_RANK) = static_cast<float>(n + 1);
        if (table(j, BREAK_RANK) > LAST_RANK_WITH_OWN_BREAK) table(j, TERM) = WORST_BREAK;
        // Squaring widens the gaps: a break of 3 from post 4 gives 36, WORST_BREAK from there
        // 1600.
        table(j, TERM) =
            table(j, TERM) * table(j, TERM) * static_cast<float>(card.POST_POSITION(j));
    }
    table.scale(TERM, UNIT_SCALING, n);
}

}  // namespace dorb::engine
