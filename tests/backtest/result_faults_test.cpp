// Results no race can have, beside the dead heats and the unknown finishes that are allowed.

#include "backtest/result_faults.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <numeric>
#include <string>
#include <vector>

#include "small_fields.h"

namespace dorb::backtest {
namespace {

// Checks impossible_result, which returns an empty string for a result a race could have and
// otherwise a sentence naming the fault. The first test feeds it hand-written fields and compares
// the whole sentence. The second builds every finishing order of one to six horses, changes one
// payoff at a time, and checks that adding a starter of unknown finish does not alter the verdict.
// Both turn their horses into a field through field_of.
constexpr int32_t NK = NOT_KNOWN;

struct Starter {
    int32_t finish;
    // In cents, in the order win, place, show. A row that gives only a finish, such as {4}, leaves
    // all three not known.
    std::array<int32_t, POOLS> payoffs = {NK, NK, NK};
};

using testing::field_of;
using testing::for_each_field_of_a_place_each;

struct Case {
    const char* what;
    std::vector<Starter> starters;  // posts 1, 2, ...
    // The exact text expected, so rewording a message breaks the test; empty when the result is
    // possible.
    std::string fault;
};

TEST(ImpossibleResults, NamesWhatNoRaceCanHave) {
    // A finish needs enough horses ahead of it, and unknown finishes may fill the gap: {2}, {3},
    // {NK} passes, while {1}, {3}, {3}, {4} fails because finish 3 has only one horse ahead.
    const std::vector<Case> cases = {
        {"in order", {{1, {520, 300, 240}}, {2, {0, 400, 280}}, {3, {0, 0, 320}}, {4}}, ""},
        {"dead heat for the win", {{1}, {1}, {3}, {4}}, ""},
        {"dead heat for second", {{1}, {2}, {2}, {4}}, ""},
        {"triple dead heat", {{1}, {1}, {1}, {4}}, ""},
        {"finishes not known", {{NK}, {2}, {NK}, {4}}, ""},
        {"the winner not known", {{2}, {3}, {NK}}, ""},
        {"pool not offered", {{1, {300, 0, 0}}, {2, {0, 0, 0}}}, ""},
        {"beyond the field", {{1}, {2}, {15}, {3}, {4}}, "finish 15 for post 3 in a field of 5"},
        {"four winners", {{1}, {1}, {1}, {1}, {5}}, "4 horses share finish 1"},
        {"six winners", {{1}, {1}, {1}, {1}, {1}, {1}}, "6 horses share finish 1"},
        {"keyed without the skipped place", {{1}, {1}, {2}}, ""},
        {"third keyed after a dead heat for second", {{1}, {2}, {2}, {3}}, ""},
        {"nobody won", {{2}, {2}, {3}}, "finish 2 for post 1 with no horse ahead"},
        {"no second", {{1}, {3}, {3}, {4}}, "finish 3 for post 2 with only 1 horse ahead"},
        {"show payoff for fourth",
         {{1}, {2}, {3}, {4, {0, 0, 250}}},
         "a show payoff of $2.50 for post 4, which finished 4"},
        {"win payoff for second",
         {{2, {640, 300, 220}}, {1, {0, 280, 210}}},
         "a win payoff of $6.40 for post 1, which finished 2"},
        {"payoff below the ticket",
         {{1, {150, NK, NK}}, {2}},
         "a win payoff of $1.50 for post 1, less than the $2 ticket"},
    };
    for (const Case& c : cases) {
        std::vector<PickOutcome> starters;
        for (const Starter& s : c.starters) {
            PickOutcome horse;
            // Taken before the push, so the first row becomes post 1.
            horse.post = static_cast<int32_t>(starters.size()) + 1;
            horse.finish = s.finish;
            horse.payoffs = s.payoffs;
            starters.push_back(horse);
        }
        EXPECT_EQ(impossible_result(field_of(starters)), c.fault) << c.what;
    }
}

// A field that finished a place each has only its payoffs judged: the same as the general rule
// finds in it once a starter whose finish is not known joins it, over every order of small fields
// with a payoff put in each pool of each horse.
TEST(ImpossibleResults, FieldOfAPlaceEachIsJudgedAsTheGeneralRuleJudgesIt) {
    // Row finish - 1 holds that finisher's payoffs; a zero marks a pool the horse did not earn.
    const std::array<std::array<int32_t, POOLS>, 3> in_the_money = {
        {{520, 300, 240}, {0, 400, 280}, {0, 0, 320}}};
    for_each_field_of_a_place_each(6, [&in_the_money](std::vector<PickOutcome> starters,
                                                      const std::vector<int32_t>& finishes) {
        for (PickOutcome& horse : starters)
            if (horse.finish <= 3)
                horse.payoffs = in_the_money[static_cast<std::size_t>(horse.finish - 1)];
        // The unchanged field must be clean first, so that a fault found below comes from the
        // payoff put in.
        EXPECT_EQ(impossible_result(field_of(starters)), "") << ::testing::PrintToString(finishes);
        for (std::size_t n = 0; n < starters.size(); ++n) {
            for (int32_t pool = WIN; pool < POOLS; ++pool) {
                // One amount below the $2 ticket and one above it.
                for (const int32_t payoff : {150, 250}) {
                    std::vector<PickOutcome> field = starters;
                    field[n].payoffs[static_cast<std::size_t>(pool)] = payoff;
                    // Pool index + 1 is the last finish that pool pays: 250 for a horse that ran
                    // second is a fault in the win pool (2 > 1) but not in place or show.
                    const bool possible = payoff >= STAKE_CENTS && field[n].finish <= pool + 1;
                    std::vector<PickOutcome> with_one_not_known = field;
                    PickOutcome unknown;
                    // The next free post, so the other horses keep theirs and the two messages can
                    // match word for word.
                    unknown.post = static_cast<int32_t>(starters.size()) + 1;
                    with_one_not_known.push_back(unknown);
                    const std::string fault = impossible_result(field_of(field));
                    EXPECT_EQ(fault, impossible_result(field_of(with_one_not_known)))
                        << ::testing::PrintToString(finishes) << " post " << n + 1;
                    EXPECT_EQ(fault.empty(), possible) << fault;
                }
            }
        }
    });
}

}  // namespace
}  // namespace dorb::backtest
