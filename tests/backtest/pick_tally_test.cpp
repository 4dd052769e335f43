// What a $2 bet on a pick brings back in each pool, by where it finished and what was recorded.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "backtest/csv_rows.h"
#include "backtest/tally.h"
#include "predict/prediction.h"

namespace dorb::backtest {
namespace {

// Feeds hand-made outcomes to the tallies and the CSV row and checks the money in cents, a $2 bet
// being 200. A bet is lost, with its stake counted, when the pick missed the pool's places; it is
// left out, stake and all, when the pick earned a payoff that was not recorded or not offered. The
// second test follows picks without a score through the same tally and into the CSV.
TEST(PickTally, PaysThePoolsTheFinishEarns) {
    struct Case {
        int32_t finish;
        std::array<int32_t, POOLS> payoffs;
        std::array<int64_t, POOLS> staked;
        std::array<int64_t, POOLS> returned;
        // Bets left out of the place pool alone: the third with no show payoff expects 0 here,
        // though its show stake is missing too.
        int32_t not_known;
    };
    const std::array<Case, 9> cases = {{
        {1, {420, 300, 240}, {200, 200, 200}, {420, 300, 240}, 0},
        {2, {0, 380, 260}, {200, 200, 200}, {0, 380, 260}, 0},
        {3, {0, 0, 300}, {200, 200, 200}, {0, 0, 300}, 0},
        {4, {NOT_KNOWN, NOT_KNOWN, NOT_KNOWN}, {200, 200, 200}, {0, 0, 0}, 0},
        {NOT_KNOWN, {NOT_KNOWN, NOT_KNOWN, NOT_KNOWN}, {200, 200, 200}, {0, 0, 0}, 0},
        // Placed without a recorded place payoff: that bet is left out, not lost.
        {2, {0, NOT_KNOWN, 260}, {200, 0, 200}, {0, 0, 260}, 1},
        // 0.00 in the money: the pool was not offered, so the bet is left out too.
        {2, {0, 0, 260}, {200, 0, 200}, {0, 0, 260}, 1},
        {3, {0, 0, 0}, {200, 200, 0}, {0, 0, 0}, 0},
        {1, {300, 0, 0}, {200, 0, 0}, {300, 0, 0}, 1},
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
        EXPECT_EQ(tally.pools[PLACE].not_known, c.not_known) << c.finish;
        EXPECT_EQ(tally.in_money, c.finish >= 1 && c.finish <= 3 ? 1 : 0);
    }
}

TEST(PickTally, PicksWithNothingToRateOnGiveNoMarginAndNoScore) {
    RaceOutcome race;
    race.starters = 3;
    race.pick_count = 3;
    race.winner_post = 2;
    race.winner_payoff = 640;
    // Each row is post, score and finish, in predicted order.
    const std::array<std::array<int32_t, 3>, 3> picks = {
        {{2, 310, 1}, {1, predict::UNRATED_SCORE, 2}, {3, predict::UNRATED_SCORE, 3}}};
    for (std::size_t n = 0; n < picks.size(); ++n) {
        race.picks[n].post = picks[n][0];
        race.picks[n].score = picks[n][1];
        race.picks[n].finish = picks[n][2];
    }
    race.picks[0].payoffs = {640, 300, 220};
    EXPECT_TRUE(race.rated());
    Tally tally;
    tally.add(race);
    // An unrated pick still counts as a start, but a margin takes two scores to subtract, so no
    // margin group is opened.
    EXPECT_EQ(tally.picks[1].starts, 1);
    EXPECT_TRUE(tally.by_margin.empty());
    CsvRows rows;
    rows.make(race);
    const std::string& row = rows.row();
    // After the 3 starters come post and score for each pick (2,310 then 1 and 3 with blank
    // scores), the finishes 1,2,3, and the winner's post and payoff.
    const std::string scores = ",3,2,310,1,,3,,1,2,3,2,6.40,,,,6.40\n";
    // The min keeps substr from throwing on a row shorter than the expected tail; the whole row is
    // then compared.
    EXPECT_EQ(row.substr(row.size() - std::min(row.size(), scores.size())), scores) << row;
    // One scored pick was enough for a rated race; now none is left.
    race.picks[0].score = predict::UNRATED_SCORE;
    EXPECT_FALSE(race.rated());
}

}  // namespace
}  // namespace dorb::backtest
