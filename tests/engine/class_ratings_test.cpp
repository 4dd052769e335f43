/*
 * Checks the class rating, which divides a horse's earnings by a weighted count of its starts and
 * finishes, then ranks the field and gives each entry a term. The tests begin a race with
 * start_race, enter yearly records for it with set_record (year 1 is this year, 2 is last year)
 * and read value, rank and term through rated. The table covers one horse's value; the other tests
 * cover a whole field.
 */
#include "engine/class_ratings.h"

#include <gtest/gtest.h>

#include "race_fixture.h"

namespace dorb::engine {
namespace {

using testing::rated;

using card::RACE_CARD;
using testing::rate_field;
using testing::set_record;
using testing::start_race;

// The offset is one less than the day because the base counts as day 1. Day 100 is early enough
// for last year to be blended in, day 200 is late, and day 140 is no longer early for a claiming
// race.
constexpr int32_t DAY_100_OF_1993 = 33969 + 99;
constexpr int32_t DAY_140_OF_1993 = 33969 + 139;
constexpr int32_t DAY_200_OF_1993 = 33969 + 199;

struct Year {
    int32_t starts, wins, places, shows, earnings;
};
// -1 marks a figure as not given. In the cases below a single missing figure drops the whole year.
constexpr Year NOT_GIVEN{-1, -1, -1, -1, -1};

struct RatingCase {
    const char* name;
    int32_t today_class;
    int32_t today;
    Year this_year, last_year;
    float rating;  // thousands of dollars per weighted finish
};

TEST(ClassRating, EarningsPerWeightedFinish) {
    // The divisors follow from weights: maiden 4 a place, 3 a show; claiming 2 a start, 4 a win, 1
    // a place; allowance 2 a start, 3 for a win, place and show together; stakes 6 a win, 1 a
    // place. A blend mixes this year with both years pooled, not with last year alone: one
    // claiming start gives 12000 / 6 = 2000 and 32000 / 28 = 1142.86, so (0.1 x 2000 + 1142.86) /
    // 1.1 = 1220.78.
    const RatingCase cases[] = {
        {"maiden, late in the year",
         1,
         DAY_200_OF_1993,
         {3, 0, 1, 1, 5000},
         NOT_GIVEN,
         5000.0f / 7 / 1000},
        {"maiden, early: blend of one year with itself",
         1,
         DAY_100_OF_1993,
         {3, 0, 1, 1, 5000},
         NOT_GIVEN,
         5000.0f / 7 / 1000},
        {"maiden, early: blend with both years",
         1,
         DAY_100_OF_1993,
         {3, 0, 1, 1, 5000},
         {4, 0, 2, 0, 8000},
         (0.4f * 5000 / 7 + 13000.0f / 15) / 1.4f / 1000},
        {"claiming, one start this year",
         2,
         DAY_200_OF_1993,
         {1, 1, 0, 0, 12000},
         {8, 1, 2, 1, 20000},
         1.22078f},
        {"claiming, two starts on day 140: neither threshold reached",
         2,
         DAY_140_OF_1993,
         {2, 1, 0, 0, 12000},
         {8, 1, 2, 1, 20000},
         12000.0f / 8 / 1000},
        {"claiming, enough starts, late",
         2,
         DAY_200_OF_1993,
         {4, 1, 1, 0, 12000},
         {8, 1, 2, 1, 20000},
         12000.0f / 13 / 1000},
        {"allowance, early in the year but enough starts",
         3,
         DAY_100_OF_1993,
         {8, 1, 1, 1, 20000},
         {10, 2, 2, 2, 50000},
         20000.0f / 19 / 1000},
        {"allowance, fewer than 7 starts",
         3,
         DAY_200_OF_1993,
         {6, 1, 1, 1, 20000},
         {10, 2, 2, 2, 50000},
         (2 * 20000.0f / 15 + 70000.0f / 41) / 3 / 1000},
        {"stakes, late: this year alone however few starts",
         8,
         DAY_200_OF_1993,
         {1, 1, 0, 0, 60000},
         {5, 1, 1, 0, 30000},
         10.0f},
        {"stakes, early",
         8,
         DAY_100_OF_1993,
         {5, 2, 0, 0, 100000},
         {5, 1, 1, 0, 30000},
         (0.4f * 100000 / 12 + 130000.0f / 19) / 1.4f / 1000},
        {"this year incomplete counts as nothing",
         1,
         DAY_200_OF_1993,
         {3, 0, 1, -1, 5000},
         NOT_GIVEN,
         0.0f},
        {"last year incomplete is left out",
         2,
         DAY_100_OF_1993,
         {3, 1, 0, 0, 6000},
         {8, 1, 2, 1, -1},
         6000.0f / 10 / 1000},
        {"no records", 3, DAY_200_OF_1993, NOT_GIVEN, NOT_GIVEN, 0.0f},
        {"no weighted finish", 1, DAY_200_OF_1993, {4, 2, 0, 0, 9000}, NOT_GIVEN, 0.0f},
        {"date not given: no early blend",
         1,
         -1,
         {3, 0, 1, 1, 5000},
         {4, 0, 2, 0, 8000},
         5000.0f / 7 / 1000},
    };
    for (const RatingCase& c : cases) {
        SCOPED_TRACE(c.name);
        start_race(c.today_class, 1, 1320, c.today);
        const Year& y1 = c.this_year;
        const Year& y2 = c.last_year;
        set_record(1, 1, y1.starts, y1.wins, y1.places, y1.shows, y1.earnings);
        set_record(1, 2, y2.starts, y2.wins, y2.places, y2.shows, y2.earnings);
        // Ratings are in thousands of dollars, so the tolerance is two cents per weighted finish.
        EXPECT_NEAR(rated(class_rating).value_of(1), c.rating, 2e-5);
    }
}

TEST(ClassRating, TiesShareARankAndOnlyTheKeptRanksHaveATerm) {
    // Maiden race: equal tops rank 1, the next ranks 3 and loses its term.
    start_race(1, 3, 1320, DAY_200_OF_1993);
    set_record(1, 1, 3, 0, 1, 1, 5000);
    set_record(2, 1, 3, 0, 1, 1, 5000);
    set_record(3, 1, 3, 0, 1, 1, 4000);
    rate_field(class_rating);
    EXPECT_EQ(rated(class_rating).rank_of(1), 1);
    EXPECT_EQ(rated(class_rating).rank_of(2), 1);
    EXPECT_EQ(rated(class_rating).rank_of(3), 3);
    // z-scores of (r, r, 0)
    EXPECT_NEAR(rated(class_rating).term_of(1), 0.57735f, 1e-5);
    EXPECT_NEAR(rated(class_rating).term_of(2), 0.57735f, 1e-5);
    // Losing the term means entering the z-scores as 0, not getting a term of 0: in units of r, (0
    // - 2/3) / 0.57735 = -1.1547.
    EXPECT_NEAR(rated(class_rating).term_of(3), -1.1547f, 1e-4);

    // Claiming race: three ranks are kept, the fourth loses its term.
    start_race(2, 4, 1320, DAY_200_OF_1993);
    // Each record weighs 4 x 2 + 4 = 12, so earnings of 24000, 18000, 12000 and 6000 rate 2, 1.5,
    // 1 and 0.5; the last ranks fourth and is replaced by 0.
    for (int32_t j = 1; j <= 4; ++j) set_record(j, 1, 4, 1, 0, 0, 1000 * (5 - j) * 6);
    rate_field(class_rating);
    EXPECT_EQ(rated(class_rating).rank_of(4), 4);
    // z-scores of the kept ratings 2, 1.5, 1 and 0.
    const float expected[] = {0, 1.024695f, 0.439155f, -0.146385f, -1.317465f};
    for (int32_t j = 1; j <= 4; ++j)
        EXPECT_NEAR(rated(class_rating).term_of(j), expected[j], 1e-5) << j;
}

// Values and ranks are still worked out, from 100000 / 12 against 20000 / 6, but the term is
// exactly 0, also for entry 3, which is given no record here.
TEST(ClassRating, StakesTermNeverContributes) {
    start_race(8, 3, 1320, DAY_200_OF_1993);
    set_record(1, 1, 5, 2, 0, 0, 100000);
    set_record(2, 1, 5, 1, 0, 0, 20000);
    const auto ratings = rate_field(class_rating);
    EXPECT_GT(ratings[1], ratings[2]);
    EXPECT_EQ(rated(class_rating).rank_of(1), 1);
    for (int32_t j = 1; j <= 3; ++j) EXPECT_EQ(rated(class_rating).term_of(j), 0.0f) << j;
}

TEST(ClassRating, AClassOutsideTheFamiliesRatesZero) {
    // Rated as stakes by family, but no stakes class: nothing is computed.
    for (const int32_t today_class : {10, -1, 0}) {
        SCOPED_TRACE(today_class);
        start_race(today_class, 2, 1320, DAY_200_OF_1993);
        set_record(1, 1, 5, 2, 1, 1, 50000);
        set_record(2, 1, 5, 1, 1, 1, 20000);
        const FactorValues values = rated(class_rating);
        const bool stakes = today_class == 10;
        // Both sides are booleans: class 10 must give a non-zero value and rank, classes -1 and 0
        // must give zero, and the term is 0 for all three.
        EXPECT_EQ(values.value_of(2) == 0.0f, !stakes);
        for (int32_t j = 1; j <= 2; ++j) {
            EXPECT_EQ(values.rank_of(j) == 0.0f, !stakes);
            EXPECT_EQ(values.term_of(j), 0.0f);
        }
    }
}

}  // namespace
}  // namespace dorb::engine
