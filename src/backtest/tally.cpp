#include "backtest/tally.h"

#include "predict/prediction.h"

namespace dorb::backtest {

void PickTally::add(const PickOutcome& pick) {
    ++starts;
    if (pick.finish == 1) ++wins;
    if (in_the_money(pick, SHOW)) ++in_money;
    if (pick.finish >= 1) {
        finish_sum += pick.finish;
        ++finishes_known;
    }
    for (int32_t pool = WIN; pool < POOLS; ++pool) {
        PoolTally& tally = pools[static_cast<std::size_t>(pool)];
        const int32_t back = bet_return(pick, static_cast<Pool>(pool));
        if (back == NOT_KNOWN) {
            ++tally.not_known;
            continue;
        }
        tally.staked += STAKE_CENTS;
        tally.returned += back;
    }
}

int32_t margin_band(int32_t margin) {
    int32_t band = 0;
    while (band + 1 < MARGIN_BANDS &&
           margin >= MARGIN_BAND_LOWS[static_cast<std::size_t>(band + 1)])
        ++band;
    return band;
}

void Tally::add(const RaceOutcome& race) {
    ++races;
    starters += race.starters;
    if (race.starters >= 1 && race.starters <= card::ENTRY_SLOTS)
        random_wins += FIELD_SIZES_MULTIPLE / race.starters;
    for (int32_t n = 0; n < race.pick_count; ++n)
        picks[static_cast<std::size_t>(n)].add(race.picks[static_cast<std::size_t>(n)]);
    // A margin over a second pick with nothing to rate on would be a million points.
    if (race.pick_count >= 2 && race.picks[1].score != predict::UNRATED_SCORE) {
        const int32_t margin = race.picks[0].score - race.picks[1].score;
        bands[static_cast<std::size_t>(margin_band(margin))].add(race.picks[0]);
    }
}

}  // namespace dorb::backtest
