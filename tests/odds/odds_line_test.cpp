// The chances of a field from a fitted line, and the fair odds they give.

#include "odds/odds_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace dorb::odds {
namespace {

// Checks how win_chances turns scores and morning lines into chances that sum to 1, and how
// fair_odds turns a chance into odds. A horse's weight is exp(b x score), times (1 / (morning line
// + 1)) to the power a when the morning line is used, and its chance is its share of the field's
// weights. The morning line counts only if the model has a fit for it and every horse has one;
// otherwise the score-only line prices the race.
OddsModel model_of(FittedLine score_only, FittedLine with_morning_line = {}) {
    return OddsModel{score_only, with_morning_line};
}

TEST(OddsLine, ChancesWorkedOutByHand) {
    const double ln2 = std::log(2.0);
    const double ln3 = std::log(3.0);
    struct Case {
        const char* what;
        OddsModel model;
        std::vector<double> scores;
        std::vector<double> morning_lines;
        std::vector<double> chances;
    };
    // With b = ln 3, scores 1 and 0 weigh 3 and 1, giving 0.75 and 0.25. In the case with both, b
    // = ln 2 gives 2 and 1, times 1/2 and 1/4 makes 1 and 0.25, so 0.8 and 0.2.
    const Case cases[] = {
        {"score alone", model_of({0, ln3, 10, -5}), {1, 0}, {}, {0.75, 0.25}},
        {"equal scores", model_of({0, ln3, 10, -5}), {7, 7, 7, 7}, {}, {0.25, 0.25, 0.25, 0.25}},
        // 1-1 and 3-1 are 1/2 and 1/4, scaled to 2/3 and 1/3.
        {"morning line alone",
         model_of({0, ln3, 10, -5}, {1, 0, 8, -4}),
         {1, 0},
         {1, 3},
         {2.0 / 3, 1.0 / 3}},
        {"both", model_of({0, ln3, 10, -5}, {1, ln2, 8, -4}), {1, 0}, {1, 3}, {0.8, 0.2}},
        // One horse without a morning line leaves it out of the whole race.
        {"morning line not known for one",
         model_of({0, ln3, 10, -5}, {1, ln2, 8, -4}),
         {1, 0},
         {1, NO_MORNING_LINE},
         {0.75, 0.25}},
        {"a morning line of 0 is not known",
         model_of({0, ln3, 10, -5}, {1, ln2, 8, -4}),
         {1, 0},
         {0, 3},
         {0.75, 0.25}},
        {"no fit with the morning line", model_of({0, ln3, 10, -5}), {1, 0}, {1, 3}, {0.75, 0.25}},
        // exp(1000) alone would overflow.
        {"large scores",
         model_of({0, 1, 10, -5}),
         {1001, 1000},
         {},
         {std::exp(1.0) / (1 + std::exp(1.0)), 1 / (1 + std::exp(1.0))}},
    };
    for (const Case& c : cases) {
        // The chances must have the length of the scores before the call; -1 is no chance, so an
        // entry left unwritten fails.
        std::vector<double> chances(c.scores.size(), -1.0);
        ASSERT_TRUE(win_chances(c.model, c.scores, c.morning_lines, chances)) << c.what;
        for (std::size_t i = 0; i < chances.size(); ++i)
            EXPECT_NEAR(chances[i], c.chances[i], 1e-12) << c.what << ", horse " << i;
    }
}

TEST(OddsLine, RefusesWhatItCannotPrice) {
    const OddsModel fitted = model_of({0, 0.1, 10, -5});
    const std::array<double, 2> two{1, 2};
    std::array<double, 2> chances{-1, -1};
    std::array<double, 3> three_chances{};
    const std::vector<double> too_many(MAX_FIELD + 1, 1.0);
    std::vector<double> too_many_chances(MAX_FIELD + 1);
    EXPECT_FALSE(win_chances(OddsModel{}, two, {}, chances)) << "no fit";
    EXPECT_FALSE(win_chances(fitted, {}, {}, std::span<double>())) << "no horses";
    EXPECT_FALSE(win_chances(fitted, two, {}, three_chances)) << "chances of another length";
    // This model has no morning-line fit, yet the length is still checked.
    EXPECT_FALSE(win_chances(fitted, two, std::array<double, 1>{2}, chances))
        << "morning lines of another length";
    EXPECT_FALSE(win_chances(fitted, too_many, {}, too_many_chances)) << "field too large";
    // The refused calls that were given this array left its first entry alone.
    EXPECT_EQ(chances[0], -1);
}

TEST(OddsLine, FairOdds) {
    // Fair odds are (1 - chance) / chance: 0.75 / 0.25 = 3.
    EXPECT_DOUBLE_EQ(fair_odds(0.25), 3.0);
    EXPECT_DOUBLE_EQ(fair_odds(0.5), 1.0);
    EXPECT_DOUBLE_EQ(fair_odds(0.8), 0.25);
}

}  // namespace
}  // namespace dorb::odds
