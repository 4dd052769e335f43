#pragma once
// The figures of a backtest added up race by race, in whole cents and counts: the percentages
// are worked out only when the report is written.

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "backtest/race_outcome.h"

namespace dorb::backtest {

struct PoolTally {
    int64_t staked = 0;    // cents
    int64_t returned = 0;  // cents
    // Bets left out: the pick finished in the money but its payoff was not recorded.
    int32_t not_known = 0;

    // A bet that brought back the amount (NOT_KNOWN: left out) on the tickets.
    void add(int64_t back, int64_t tickets);
    PoolTally& operator+=(const PoolTally& other);
};

struct PickTally {
    int32_t starts = 0;
    int32_t wins = 0;      // a dead heat for the win is a win
    int32_t in_money = 0;  // first three
    int64_t finish_sum = 0;
    int32_t finishes_known = 0;
    std::array<PoolTally, POOLS> pools{};

    void add(const PickOutcome& pick);
    PickTally& operator+=(const PickTally& other);
};

// The $2 win bets on the overlays of the races the odds line priced: every starter whose final
// odds are longer than its fair odds, in the races where every starter's final odds are known
// (the races of the post-time favourite), so that the two compare.
struct OverlayTally {
    int32_t races = 0;  // priced, with every starter's final odds
    int32_t bets = 0;
    int32_t wins = 0;  // a dead heat for the win is a win
    PoolTally win;
    int32_t not_priced = 0;    // a starter the engine could not rate
    int32_t without_odds = 0;  // priced, but a starter's final odds are not known: no bets

    void add(const RaceOutcome& race);
    OverlayTally& operator+=(const OverlayTally& other);
};

// Every field size divides this (the least common multiple of 1..20), so the chance of a pick
// at random, added up over the races, stays a whole number.
inline constexpr int64_t FIELD_SIZES_MULTIPLE = 232792560;

struct Tally {
    int32_t races = 0;
    int64_t starters = 0;
    int64_t random_wins = 0;  // in FIELD_SIZES_MULTIPLE-ths of a race
    std::array<PickTally, PICKS> picks{};
    // The top pick by its score margin over a second pick with a score: one tally a margin, as
    // many as there are margins, not races; the report draws its bands from them. Only the run's
    // overall figures show them, so only they are kept (by add_margin).
    std::map<int32_t, PickTally> by_margin;
    std::array<PoolTally, EXOTIC_BETS> exotics{};
    // The races whose post-time favourite is known: the favourite, and the top pick in them.
    PickTally favourite;
    PickTally top_against_favourite;
    OverlayTally overlays;

    void add(const RaceOutcome& race);
    // The race's top pick by its margin, if it has one.
    void add_margin(const RaceOutcome& race);
    // The races of the other tally added to these: groups folded into one.
    Tally& operator+=(const Tally& other);
};

// The top pick's record in bands of its margin that each hold about a quarter of the races.
struct MarginBand {
    int32_t low = 0;
    int32_t high = NOT_KNOWN;  // NOT_KNOWN for the last band, which has no top
    PickTally top;
};
std::vector<MarginBand> margin_bands(const Tally& tally);

}  // namespace dorb::backtest
