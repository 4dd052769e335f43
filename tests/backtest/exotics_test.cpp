// The exacta and trifecta bets on the picks: which tickets pay, dead heats and unknown finishes.

#include "backtest/exotics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <vector>

#include "small_fields.h"

namespace dorb::backtest {
namespace {

using testing::field_of;
using testing::for_each_field_of_a_place_each;

TEST(Exotics, TicketsThatPayByTheFinishes) {
    struct Case {
        std::vector<int32_t> finishes;  // by post; the picks are posts 1, 2, 3 in that order
        std::array<int32_t, EXOTIC_BETS> tickets;
    };
    const std::array<Case, 11> cases = {{
        {{1, 2, 3, 4}, {1, 1, 1}},
        {{2, 1, 3, 4}, {0, 1, 1}},  // the second pick won: only the box has the order
        {{3, 2, 1, 4}, {0, 0, 1}},
        {{1, 3, 2, 4}, {0, 0, 1}},
        {{1, 4, 2, 3}, {0, 0, 0}},
        {{1, 1, 3, 4}, {1, 2, 2}},  // a dead heat pays both orders of the two that share it
        {{1, 1, 2, 4}, {1, 2, 2}},  // the same result keyed without the place it skips
        {{1, 1, 1, 4}, {1, 2, 6}},
        {{1, 2, 2, 4}, {1, 1, 2}},
        {{1, -1, 2, 3}, {0, 0, 0}},  // a pick whose finish is not known lost
        {{1, 2, 3, -1}, {1, 1, 1}},  // a starter whose finish is not known beat nobody
    }};
    for (const Case& c : cases) {
        std::vector<PickOutcome> starters;
        for (std::size_t n = 0; n < c.finishes.size(); ++n) {
            PickOutcome horse;
            horse.post = static_cast<int32_t>(n + 1);
            horse.finish = c.finishes[n];
            starters.push_back(horse);
        }
        const std::span<const PickOutcome> picks(starters.data(), 3);
        // The returns of all three bets at once count the field once for them all.
        const std::array<int64_t, EXOTIC_BETS> returns =
            exotic_returns(picks, field_of(starters), {1000, 1000, 1000});
        for (int32_t bet = EXACTA; bet < EXOTIC_BETS; ++bet) {
            const std::size_t b = static_cast<std::size_t>(bet);
            EXPECT_EQ(winning_tickets(static_cast<ExoticBet>(bet), picks, starters), c.tickets[b])
                << ::testing::PrintToString(c.finishes) << " bet " << bet;
            EXPECT_EQ(returns[b], int64_t{1000} * c.tickets[b])
                << ::testing::PrintToString(c.finishes) << " bet " << bet;
        }
    }
}

// A field that finished a place each takes a short cut to the returns: checked against the
// tickets of the general rule over every order of small fields, the picks any of the starters.
TEST(Exotics, FieldOfAPlaceEachPaysAsTheGeneralRuleSays) {
    for_each_field_of_a_place_each(6, [](const std::vector<PickOutcome>& starters,
                                         const std::vector<int32_t>& finishes) {
        const Starters field = field_of(starters);
        // The picks: the starters from each post on, wrapping round, one to three of them.
        for (std::size_t first = 0; first < starters.size(); ++first) {
            std::vector<PickOutcome> ranked;
            for (std::size_t n = 0; n < starters.size() && n < PICKS; ++n)
                ranked.push_back(starters[(first + n) % starters.size()]);
            for (std::size_t made = 1; made <= ranked.size(); ++made) {
                const std::span<const PickOutcome> picks(ranked.data(), made);
                const std::array<int64_t, EXOTIC_BETS> returns =
                    exotic_returns(picks, field, {1560, 3120, 4820});
                const std::array<int64_t, EXOTIC_BETS> unrecorded =
                    exotic_returns(picks, field, {0, NOT_KNOWN, 0});
                for (int32_t bet = EXACTA; bet < EXOTIC_BETS; ++bet) {
                    const std::size_t b = static_cast<std::size_t>(bet);
                    const int32_t tickets =
                        winning_tickets(static_cast<ExoticBet>(bet), picks, starters);
                    const int64_t payoff = std::array<int64_t, EXOTIC_BETS>{1560, 3120, 4820}[b];
                    EXPECT_EQ(returns[b], tickets * payoff)
                        << ::testing::PrintToString(finishes) << " from " << first << " picks "
                        << made << " bet " << bet;
                    EXPECT_EQ(unrecorded[b], tickets > 0 ? NOT_KNOWN : 0);
                }
            }
        }
    });
}

TEST(Exotics, ReturnIsTheWinningTicketsAtThePayoff) {
    std::vector<PickOutcome> starters(3);
    for (int32_t n = 0; n < 3; ++n) starters[static_cast<std::size_t>(n)].post = n + 1;
    starters[0].finish = 1;
    starters[1].finish = 1;
    starters[2].finish = 3;
    const std::span<const PickOutcome> all(starters);
    const auto returned = [&all](ExoticBet bet, std::span<const PickOutcome> picks,
                                 int32_t payoff) {
        std::array<int32_t, EXOTIC_BETS> payoffs{};
        payoffs[static_cast<std::size_t>(bet)] = payoff;
        return exotic_returns(picks, field_of(all), payoffs)[static_cast<std::size_t>(bet)];
    };
    EXPECT_EQ(returned(EXACTA_BOX, all, 1560), 3120);
    EXPECT_EQ(returned(EXACTA_BOX, all, NOT_KNOWN), NOT_KNOWN);  // won, not recorded
    EXPECT_EQ(returned(TRIFECTA_BOX, all.first(2), 4820), 0);    // no third pick
    EXPECT_EQ(exotic_returns(all.first(1), field_of(all), {1560, 1560, 4820}),
              (std::array<int64_t, EXOTIC_BETS>{0, 0, 0}));  // no bet with one pick
    starters[1].finish = 3;
    starters[2].finish = 2;
    EXPECT_EQ(returned(EXACTA, all, NOT_KNOWN), 0);  // lost, whatever was recorded
    // The largest payoff a race file holds, on six winning tickets, does not overflow.
    starters[1].finish = starters[2].finish = 1;
    EXPECT_EQ(returned(TRIFECTA_BOX, all, 999'999'999), int64_t{6} * 999'999'999);
}

}  // namespace
}  // namespace dorb::backtest
