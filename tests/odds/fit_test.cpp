// The fit on races made up so that the truth is known, dead heats, and data that cannot be fitted.

#include "odds/fit.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <vector>

namespace dorb::odds {
namespace {

// Races of 5 to 12 horses whose scores spread as DORB's do, each won by a horse drawn from the
// conditional logit with weights a and b; with_morning_line gives each race made-up morning
// lines that partly follow the scores.
RaceSample made_up_races(int32_t races, double a, double b, bool with_morning_line, uint32_t seed) {
    std::mt19937 random(seed);
    std::normal_distribution<double> score(330.0, 35.0);
    std::normal_distribution<double> noise(0.0, 0.6);
    std::uniform_real_distribution<double> draw(0.0, 1.0);
    RaceSample sample;
    for (int32_t r = 0; r < races; ++r) {
        const std::size_t n = 5 + static_cast<std::size_t>(r % 8);
        std::vector<double> scores(n);
        std::vector<double> odds(n);
        for (std::size_t i = 0; i < n; ++i) {
            scores[i] = std::round(score(random));
            odds[i] = std::exp(1.8 - (scores[i] - 330.0) / 50.0 + noise(random));
        }
        std::vector<double> log_chances(n);
        if (with_morning_line) morning_line_log_chances(odds, log_chances);
        std::vector<double> chances(n);
        logit_chances(a, b, scores, with_morning_line ? log_chances : std::vector<double>(),
                      chances);
        const double u = draw(random);
        std::size_t winner = 0;
        for (double total = chances[0]; winner + 1 < n && total < u; total += chances[++winner]) {
        }
        std::array<bool, MAX_FIELD> won{};
        won[winner] = true;
        EXPECT_TRUE(sample.add_race(scores, with_morning_line ? odds : std::vector<double>(),
                                    std::span<const bool>(won.data(), n)));
    }
    return sample;
}

TEST(Fit, RecoversTheScoresWeight) {
    const double b = 0.03;
    const RaceSample sample = made_up_races(3000, 0.0, b, false, 20270102);
    const Fit fit = fit_score_only(sample);
    ASSERT_EQ(fit.status, FitStatus::fitted) << fit.problem;
    EXPECT_EQ(fit.line.races, 3000);
    EXPECT_EQ(fit.line.a, 0.0);
    // Within four standard errors, and those small enough to mean something.
    EXPECT_LT(fit.b_error, 0.1 * b);
    EXPECT_NEAR(fit.line.b, b, 4 * fit.b_error);
    EXPECT_LT(fit.line.log_likelihood, 0.0);
    EXPECT_LE(fit.steps, 10);
}

TEST(Fit, RecoversBothWeightsWithTheMorningLine) {
    const double a = 0.8;
    const double b = 0.015;
    const RaceSample sample = made_up_races(4000, a, b, true, 7);
    const Fit both = fit_with_morning_line(sample);
    ASSERT_EQ(both.status, FitStatus::fitted) << both.problem;
    EXPECT_EQ(both.line.races, 4000);
    EXPECT_LT(both.a_error, 0.15 * a);
    EXPECT_LT(both.b_error, 0.4 * b);
    EXPECT_NEAR(both.line.a, a, 4 * both.a_error);
    EXPECT_NEAR(both.line.b, b, 4 * both.b_error);
    // The score alone takes up some of the morning line's weight, and tells the winners less.
    const Fit score_only = fit_score_only(sample);
    ASSERT_EQ(score_only.status, FitStatus::fitted);
    EXPECT_GT(score_only.line.b, both.line.b);
    EXPECT_LT(score_only.line.log_likelihood, both.line.log_likelihood);
}

TEST(Fit, ADeadHeatCountsEachWinnerAsHalfARace) {
    const std::array<double, 3> scores{3, 1, 0};
    RaceSample dead_heat;
    ASSERT_TRUE(dead_heat.add_race(scores, {}, std::array<bool, 3>{true, true, false}));
    ASSERT_TRUE(dead_heat.add_race(scores, {}, std::array<bool, 3>{false, false, true}));
    // The same as each winner winning the race once, and the other race counted twice.
    RaceSample each_once;
    ASSERT_TRUE(each_once.add_race(scores, {}, std::array<bool, 3>{true, false, false}));
    ASSERT_TRUE(each_once.add_race(scores, {}, std::array<bool, 3>{false, true, false}));
    ASSERT_TRUE(each_once.add_race(scores, {}, std::array<bool, 3>{false, false, true}));
    ASSERT_TRUE(each_once.add_race(scores, {}, std::array<bool, 3>{false, false, true}));
    const Fit halves = fit_score_only(dead_heat);
    const Fit wholes = fit_score_only(each_once);
    ASSERT_EQ(halves.status, FitStatus::fitted) << halves.problem;
    ASSERT_EQ(wholes.status, FitStatus::fitted) << wholes.problem;
    EXPECT_EQ(halves.line.races, 2);
    EXPECT_NEAR(halves.line.b, wholes.line.b, 1e-9);
    EXPECT_NEAR(2 * halves.line.log_likelihood, wholes.line.log_likelihood, 1e-9);
}

TEST(Fit, RacesThatCannotBeFittedSaySo) {
    const std::array<bool, 3> first_wins{true, false, false};
    const std::array<bool, 3> last_wins{false, false, true};
    RaceSample empty;
    RaceSample equal_within_races;
    ASSERT_TRUE(equal_within_races.add_race(std::array<double, 3>{5, 5, 5}, {}, first_wins));
    ASSERT_TRUE(equal_within_races.add_race(std::array<double, 3>{9, 9, 9}, {}, last_wins));
    // The top score always wins: the weight grows without limit.
    RaceSample separated;
    ASSERT_TRUE(separated.add_race(std::array<double, 3>{9, 5, 1}, {}, first_wins));
    ASSERT_TRUE(separated.add_race(std::array<double, 3>{2, 4, 8}, {}, last_wins));
    // Morning lines whose log-chances are the scores less a constant.
    const std::array<double, 3> scores{0, 1, 2};
    const std::array<double, 3> following_scores{99.0, 100.0 / std::exp(1.0) - 1,
                                                 100.0 / std::exp(2.0) - 1};
    RaceSample collinear;
    ASSERT_TRUE(collinear.add_race(scores, following_scores, first_wins));
    ASSERT_TRUE(collinear.add_race(scores, following_scores, last_wins));
    RaceSample equal_morning_lines;
    ASSERT_TRUE(equal_morning_lines.add_race(scores, std::array<double, 3>{2, 2, 2}, first_wins));
    ASSERT_TRUE(equal_morning_lines.add_race(scores, std::array<double, 3>{2, 2, 2}, last_wins));

    // The scores differ only in the race without a morning line, which that fit leaves out.
    RaceSample scores_differ_elsewhere;
    ASSERT_TRUE(scores_differ_elsewhere.add_race(scores, {}, first_wins));
    ASSERT_TRUE(scores_differ_elsewhere.add_race(std::array<double, 3>{5, 5, 5},
                                                 std::array<double, 3>{1, 2, 3}, last_wins));

    struct Case {
        const char* what;
        Fit fit;
        FitStatus status;
    };
    const Case cases[] = {
        {"no races", fit_score_only(empty), FitStatus::no_races},
        {"no races with a morning line", fit_with_morning_line(equal_within_races),
         FitStatus::no_races},
        {"equal within races", fit_score_only(equal_within_races), FitStatus::not_identified},
        {"separated", fit_score_only(separated), FitStatus::not_identified},
        {"collinear", fit_with_morning_line(collinear), FitStatus::not_identified},
        {"equal morning lines", fit_with_morning_line(equal_morning_lines),
         FitStatus::not_identified},
        {"scores equal in the races with a morning line",
         fit_with_morning_line(scores_differ_elsewhere), FitStatus::not_identified},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.fit.status, c.status) << c.what;
        EXPECT_EQ(c.fit.line.races, 0) << c.what;
        EXPECT_NE(std::string(c.fit.problem), "") << c.what;
    }
    // The collinear races fit the score alone.
    EXPECT_EQ(fit_score_only(collinear).status, FitStatus::fitted);
}

TEST(Fit, RacesTheSampleRefuses) {
    RaceSample sample;
    EXPECT_FALSE(sample.add_race(std::array<double, 1>{5}, {}, std::array<bool, 1>{true}))
        << "a single runner";
    EXPECT_FALSE(sample.add_race(std::array<double, 2>{5, 6}, {}, std::array<bool, 2>{}))
        << "no winner";
    EXPECT_FALSE(sample.add_race(std::array<double, 2>{5, 6}, {}, std::array<bool, 3>{true}))
        << "winners of another length";
    EXPECT_EQ(sample.races(), 0);
    // A morning line not known for one horse leaves it out of the race.
    EXPECT_TRUE(sample.add_race(std::array<double, 2>{5, 6},
                                std::array<double, 2>{2, NO_MORNING_LINE},
                                std::array<bool, 2>{true, false}));
    EXPECT_EQ(sample.races(), 1);
    EXPECT_EQ(sample.races_with_morning_line(), 0);
    EXPECT_TRUE(sample.race(0).log_chances.empty());
}

}  // namespace
}  // namespace dorb::odds
