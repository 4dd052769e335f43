/*
 * Checks three factors that are computed from an entry's record and recent races: a share of
 * on-board finishes, a count of starts and a count of races. A test fills the one shared race card
 * and then rates it; start_race has to come first, because it resets the card and sets the date
 * from which add_past_race counts back. The expected numbers cover both the raw value of an entry
 * and the term made from it by ranking and scaling over the whole field.
 */
#include <gtest/gtest.h>

#include "engine/activity_rating.h"
#include "engine/experience_rating.h"
#include "engine/on_board_rating.h"
#include "race_fixture.h"

namespace dorb::engine {
namespace {

using testing::rated;

using testing::add_past_race;
using testing::rate_field;
using testing::set_record;
using testing::start_race;

// 33969 is January 1, 1993, so day n of that year is 33969 + n - 1.
constexpr int32_t DAY_100_OF_1993 = 33969 + 99;
constexpr int32_t DAY_120_OF_1993 = 33969 + 119;
constexpr int32_t DAY_200_OF_1993 = 33969 + 199;

struct Year {
    int32_t starts, wins, places, shows;
};
// -1 marks a missing count, unlike 0, which is a known record without starts or finishes.
constexpr Year NOT_GIVEN{-1, -1, -1, -1};

// this_year goes into record slot 1 and last_year into slot 2; rating is the entry's value before
// any ranking or scaling over the field.
struct OnBoardCase {
    const char* name;
    int32_t today_class, today;
    Year this_year, last_year;
    float rating;
};

TEST(OnBoardRating, ShareOfTheBestPossibleRecord) {
    // Claiming counts finishes in the first three: 6 in 10 starts give 0.6. The maiden figures
    // follow from 4 points for a win or a place and 1 for a show, times 100 per start. In the late
    // maiden case this year gives 100 x 4 / 2 = 200 and both years together 100 x 5 / 5 = 100;
    // half the first plus the second, over 1.5 and then over the best possible 400, is 0.333.
    // Allowance wins carry 6 points, so the divisor there is 600, and its blend weighs this year
    // by 0.1.
    const OnBoardCase cases[] = {
        {"claiming, late, enough starts", 2, DAY_200_OF_1993, {10, 2, 3, 1}, {10, 9, 0, 0}, 0.6f},
        {"claiming, two starts on day 120: neither threshold reached",
         2,
         DAY_120_OF_1993,
         {2, 1, 0, 0},
         {2, 0, 0, 0},
         0.5f},
        {"maiden, early, no start this year",
         1,
         DAY_100_OF_1993,
         {0, 0, 0, 0},
         {4, 1, 1, 0},
         100.0f * 8 / 4 / 1.5f / 400},
        {"maiden, late, few starts: blend",
         1,
         DAY_200_OF_1993,
         {2, 0, 1, 0},
         {3, 0, 0, 1},
         (0.5f * 200 + 100.0f * 5 / 5) / 1.5f / 400},
        {"allowance, never blended by the date",
         3,
         DAY_100_OF_1993,
         {10, 1, 1, 1},
         {9, 9, 0, 0},
         80.0f / 600},
        {"allowance, fewer than 10 starts",
         3,
         DAY_200_OF_1993,
         {5, 1, 0, 0},
         {5, 0, 0, 0},
         (0.1f * 120 + 60) / 1.1f / 600},
        {"stakes, thirds score nothing", 8, DAY_100_OF_1993, {4, 1, 0, 2}, NOT_GIVEN, 0.25f},
        {"this year incomplete counts as nothing",
         2,
         DAY_200_OF_1993,
         {4, 1, 0, -1},
         NOT_GIVEN,
         0.0f},
        {"no records", 2, DAY_200_OF_1993, NOT_GIVEN, NOT_GIVEN, 0.0f},
    };
    for (const OnBoardCase& c : cases) {
        SCOPED_TRACE(c.name);
        start_race(c.today_class, 1, 1320, c.today);
        set_record(1, 1, c.this_year.starts, c.this_year.wins, c.this_year.places,
                   c.this_year.shows, -1);
        set_record(1, 2, c.last_year.starts, c.last_year.wins, c.last_year.places,
                   c.last_year.shows, -1);
        EXPECT_NEAR(rated(ON_BOARD_RATING).value_of(1), c.rating, 1e-5);
    }
}

// Four entries with 20 starts this year and only wins, 8, 6, 4 and 2 of them: on-board
// ratings 0.4, 0.3, 0.2 and 0.1 in a race of any class, without blending.
void four_on_board_entries(int32_t today_class) {
    // Day 200 and 20 starts keep last year's missing record out of the figures, so the class
    // changes only what becomes of the ranks and terms.
    start_race(today_class, 4, 1320, DAY_200_OF_1993);
    for (int32_t j = 1; j <= 4; ++j) set_record(j, 1, 20, 2 * (5 - j), 0, 0, -1);
}

TEST(OnBoardRating, KeptRanksAndScalingByClass) {
    // Index 0 of terms is a filler, as entries count from 1. For class 2 the kept values 0.4 and
    // 0.3 and two zeros are divided by 0.4, giving 1 and 0.75. For class 8 the same four numbers
    // have mean 0.175 and sample deviation 0.2062, so the first becomes 0.225 / 0.2062 = 1.0914.
    struct Case {
        int32_t today_class;
        float terms[5];
    } const cases[] = {
        {1, {0, 0.15f, 0.05f, -0.05f, -0.15f}},  // all five ranks kept, field mean removed
        {2, {0, 1.0f, 0.75f, 0.0f, 0.0f}},       // two kept, unit scaling
        {3, {0, 0.4f, 0.3f, 0.0f, 0.0f}},        // two kept, unscaled
        {8, {0, 1.09141f, 0.60634f, -0.84887f, -0.84887f}},  // two kept, z-scores
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.today_class);
        four_on_board_entries(c.today_class);
        const auto ratings = rate_field(ON_BOARD_RATING);
        EXPECT_NEAR(ratings[1], 0.4f, 1e-6);
        EXPECT_NEAR(ratings[4], 0.1f, 1e-6);
        for (int32_t j = 1; j <= 4; ++j) {
            EXPECT_EQ(rated(ON_BOARD_RATING).rank_of(j), j);
            EXPECT_NEAR(rated(ON_BOARD_RATING).term_of(j), c.terms[j], 1e-4) << j;
        }
    }
}

TEST(ExperienceRating, CountsStartsInAllowanceRacesOnly) {
    for (int32_t today_class : {1, 2, 3, 4, -1}) {
        SCOPED_TRACE(today_class);
        // Entry 3 gets no record at all and must still rate 0, not missing, since its zero takes
        // part in the mean and deviation.
        start_race(today_class, 3);
        testing::set_record(1, 1, 5, 0, 0, 0, 0);
        testing::set_record(1, 2, 3, 0, 0, 0, 0);
        testing::set_record(2, 1, 2, 0, 0, 0, 0);
        const auto starts = rate_field(EXPERIENCE_RATING);
        const bool allowance = today_class == 3;
        EXPECT_EQ(starts[1], allowance ? 8.0f : 0.0f);
        EXPECT_EQ(starts[2], allowance ? 2.0f : 0.0f);
        EXPECT_EQ(starts[3], 0.0f);
        // z-scores of 8, 2, 0
        EXPECT_NEAR(rated(EXPERIENCE_RATING).term_of(1), allowance ? 1.1209f : 0.0f, 1e-4);
        EXPECT_NEAR(rated(EXPERIENCE_RATING).term_of(3), allowance ? -0.8006f : 0.0f, 1e-4);
    }
}

TEST(ActivityRating, IdleHorsesScoreUpBusyOnesDown) {
    start_race(2, 3);
    // The single race 50 days back counts as none, while entry 2's race 70 days back does count:
    // it is reached through the later races at 10 and 30 days, so age alone does not decide.
    add_past_race(1, {.days_ago = 50});
    add_past_race(2, {.days_ago = 10});
    add_past_race(2, {.days_ago = 30});
    add_past_race(2, {.days_ago = 70});
    add_past_race(3, {.days_ago = 10});
    const auto races = rate_field(ACTIVITY_RATING);
    EXPECT_EQ(races[1], 0.0f);
    EXPECT_EQ(races[2], 3.0f);
    EXPECT_EQ(races[3], 1.0f);
    // Raw values 1, -1, 0 are already z-scores.
    EXPECT_NEAR(rated(ACTIVITY_RATING).term_of(1), 1.0f, 1e-6);
    EXPECT_NEAR(rated(ACTIVITY_RATING).term_of(2), -1.0f, 1e-6);
    EXPECT_NEAR(rated(ACTIVITY_RATING).term_of(3), 0.0f, 1e-6);
}

TEST(ActivityRating, EqualValuesGiveNoTerm) {
    // Two races for entry 2 and one for the others still lead to the same raw value. The deviation
    // is then zero, and the terms must come out as 0 instead of a division by zero.
    start_race(2, 3);
    add_past_race(1, {.days_ago = 10});
    add_past_race(2, {.days_ago = 20});
    add_past_race(2, {.days_ago = 40});
    add_past_race(3, {.days_ago = 5});
    rate_field(ACTIVITY_RATING);
    for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(rated(ACTIVITY_RATING).term_of(j), 0.0f) << j;
}

}  // namespace
}  // namespace dorb::engine
