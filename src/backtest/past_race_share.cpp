/*
 * Tallies the global card's unscratched entries and how many of them have pacelines.
 */
#include "backtest/past_race_share.h"

#include <algorithm>

#include "card/race_card.h"

namespace dorb::backtest {

bool half_the_starters_have_past_races() {
    const card::RaceCard& c = card::RACE_CARD;
    const int32_t slots = std::clamp(c.ENTRY_COUNT, 0, card::ENTRY_SLOTS);
    int32_t starters = 0;
    int32_t with_past_races = 0;
    for (int32_t slot = 1; slot <= slots; ++slot) {
        if (c.is_scratched(slot)) continue;
        ++starters;
        if (c.PACELINE_COUNT(slot) > 0) ++with_past_races;
    }
    // Doubled rather than halved, so nothing rounds: 2 of 5 fails, as 4 < 5; no starters gives
    // false.
    return starters > 0 && 2 * with_past_races >= starters;
}

}  // namespace dorb::backtest
