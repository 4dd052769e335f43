// What a $2 bet on a pick brings back in each pool, by where it finished and what was recorded.

#include <gtest/gtest.h>

#include <array>

#include "backtest/tally.h"

namespace dorb::backtest {
namespace {

TEST(PickTally, PaysThePoolsTheFinishEarns) {
    struct Case {
        int32_t finish;
        std::array<int32_t, POOLS> payoffs;
        std::array<int64_t, POOLS> staked;
        std::array<int64_t, POOLS> returned;
        int32_t not_known;
    };
    const std::array<Case, 6> cases = {{
        {1, {420, 300, 240}, {200, 200, 200}, {420, 300, 240}, 0},
        {2, {0, 380, 260}, {200, 200, 200}, {0, 380, 260}, 0},
        {3, {0, 0, 300}, {200, 200, 200}, {0, 0, 300}, 0},
        {4, {NOT_KNOWN, NOT_KNOWN, NOT_KNOWN}, {200, 200, 200}, {0, 0, 0}, 0},
        {NOT_KNOWN, {NOT_KNOWN, NOT_KNOWN, NOT_KNOWN}, {200, 200, 200}, {0, 0, 0}, 0},
        // Placed without a recorded place payoff: that bet is left out, not lost.
        {2, {0, NOT_KNOWN, 260}, {200, 0, 200}, {0, 0, 260}, 1},
    }};
    for (const Case& c : cases) {
        PickTally tally;
        PickOutcome pick;
        pick.finish = c.finish;
        pick.payoffs = c.payoffs;
        tally.add(pick);
        for (int32_t pool = WIN; pool < POOLS; ++pool) {
            EXPECT_EQ(tally.pools[pool].staked, c.staked[pool]) << c.finish << " " << pool;
            EXPECT_EQ(tally.pools[pool].returned, c.returned[pool]) << c.finish << " " << pool;
        }
        EXPECT_EQ(tally.pools[PLACE].not_known, c.not_known);
        EXPECT_EQ(tally.in_money, c.finish >= 1 && c.finish <= 3 ? 1 : 0);
    }
}

}  // namespace
}  // namespace dorb::backtest
