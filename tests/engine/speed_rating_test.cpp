/*
 * Checks how past races become speed ratios, standard time over the horse's own time, and how the
 * best ratio of each entry becomes a value, a rank and a term for the field. All tests work on the
 * one global RACE_CARD, so each begins with start_race, which resets it, and then appends past
 * races, most recent first. Single ratios are read straight from the card; field results go
 * through rated, which finds the form cycles and then runs the factor. Ratio functions take the
 * race before the entry, while the card's accessors take the entry first.
 */
#include "engine/speed_rating.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>

#include "race_fixture.h"

namespace dorb::engine {
namespace {

using testing::rated;

using card::MISSING_REAL;
using card::RACE_CARD;
using testing::add_past_race;
using testing::JANUARY_20_1993;
using testing::PastRace;
using testing::start_race;

// A 1320-yard race at 6680 is the standard: ratio 1.
constexpr float STANDARD_1320 = 6680.0f;

// Race 2 was run by a beaten horse, so its ratio rests on 7143.29, the winner's 7100 plus three
// lengths. Race or entry numbers off the card, such as race 0 or 11 and entry 21, must give the
// missing value too.
TEST(SpeedRatingValue, RatioOfStandardToOwnTime) {
    start_race(1, 1);
    add_past_race(1, {.finish = 1, .time = 6800});
    add_past_race(1, {.finish = 4, .lengths = 300, .time = 7100});
    add_past_race(1, {.time = -1});
    add_past_race(1, {.finish = 3, .lengths = -1});
    add_past_race(1, {.time = 0});
    EXPECT_NEAR(SPEED_RATING_VALUE(RACE_CARD, 1, 1), STANDARD_1320 / 6800.0f, 1e-6);
    EXPECT_NEAR(SPEED_RATING_VALUE(RACE_CARD, 2, 1), STANDARD_1320 / 7143.2927f, 1e-6);
    EXPECT_EQ(SPEED_RATING_VALUE(RACE_CARD, 3, 1), MISSING_REAL);
    EXPECT_EQ(SPEED_RATING_VALUE(RACE_CARD, 4, 1), MISSING_REAL);
    // A zero time gives no ratio rather than an infinite one.
    EXPECT_EQ(SPEED_RATING_VALUE(RACE_CARD, 5, 1), MISSING_REAL);
    EXPECT_EQ(SPEED_RATING_ADJUSTMENT(RACE_CARD, 5, 1), MISSING_REAL);
    EXPECT_EQ(SPEED_RATING_VALUE(RACE_CARD, 0, 1), MISSING_REAL);
    EXPECT_EQ(SPEED_RATING_VALUE(RACE_CARD, 11, 1), MISSING_REAL);
    EXPECT_EQ(SPEED_RATING_ADJUSTMENT(RACE_CARD, 1, 21), MISSING_REAL);
}

TEST(SpeedRatingAdjustment, AllowsForTodaysWeightAtThatRacesPace) {
    // A three-year-old today, the race last December at 2.97 years: a fast 6-furlong race
    // is worth 1 length a pound, so 5 lb more adds 5 lengths to its time.
    start_race(1, 1, 1320, JANUARY_20_1993);
    RACE_CARD.ENTRY_AGE(1) = 3;
    RACE_CARD.TODAY_WEIGHT(1) = 120;
    add_past_race(1, {.days_ago = 30, .weight = 115});
    add_past_race(1, {.days_ago = 30, .weight = 125});
    add_past_race(1, {.days_ago = 30, .weight = 120});
    add_past_race(1, {.days_ago = 30, .weight = -1});
    // Five lengths are 13.33 yards, so the pace is taken over 1320 - 13.33 yards, which is 3920 /
    // 3 and gives the 3920 here. The ratio comes to 3920 / 3960, about 0.990. Five pounds less
    // lengthens the yards to 4000 / 3 instead.
    const float five_lengths_more = STANDARD_1320 + 500.0f * (8.0f * STANDARD_1320 / 3920.0f) / 100;
    const float five_lengths_less = STANDARD_1320 - 500.0f * (8.0f * STANDARD_1320 / 4000.0f) / 100;
    EXPECT_NEAR(SPEED_RATING_ADJUSTMENT(RACE_CARD, 1, 1), STANDARD_1320 / five_lengths_more, 1e-6);
    EXPECT_NEAR(SPEED_RATING_ADJUSTMENT(RACE_CARD, 2, 1), STANDARD_1320 / five_lengths_less, 1e-6);
    EXPECT_FLOAT_EQ(SPEED_RATING_ADJUSTMENT(RACE_CARD, 3, 1), 1.0f);
    // An unknown weight removes only the adjusted figure; the plain ratio of the same race stands.
    EXPECT_EQ(SPEED_RATING_ADJUSTMENT(RACE_CARD, 4, 1), MISSING_REAL);
    EXPECT_FLOAT_EQ(SPEED_RATING_VALUE(RACE_CARD, 4, 1), 1.0f);
    // Without the age no weight effect is known: the ratio stands unadjusted.
    RACE_CARD.ENTRY_AGE(1) = -1;
    EXPECT_FLOAT_EQ(SPEED_RATING_ADJUSTMENT(RACE_CARD, 1, 1), 1.0f);
}

// Both ratios as the general rules form them: the running time, the standard time of the
// distance over it, and the same once the pounds carried then are carried today.
SpeedRatios ratios_by_the_rules(const card::RaceCard& c, int32_t race, int32_t entry, float age) {
    const float distance = static_cast<float>(c.PL_DISTANCE(entry, race));
    const float time =
        COMPUTED_RUNNING_TIME(distance, static_cast<float>(c.PL_LENGTHS(entry, race)),
                              static_cast<float>(c.PL_FINISH_CALL(entry, race)),
                              static_cast<float>(c.PL_TIME(entry, race)));
    const auto ratio = [&](float t) {
        // Testing for t above zero covers the unknown time of -1 as well as zero and negative
        // times, so nothing is divided by them.
        return t > 0.0f && distance != -1.0f ? STANDARDIZED_TIME(distance) / t : MISSING_REAL;
    };
    SpeedRatios r;
    r.plain = ratio(time);
    // Without both weights there are no pounds to make up, so only the plain ratio is filled in.
    if (c.TODAY_WEIGHT(entry) == -1 || c.PL_WEIGHT(entry, race) == -1) return r;
    // An unknown condition or age gives 0 lengths a pound, which leaves the time as it was.
    const float per_pound =
        WEIGHT_VARIANT(static_cast<float>(c.PL_CONDITION(entry, race)), age, distance);
    const float pounds = static_cast<float>(c.TODAY_WEIGHT(entry) - c.PL_WEIGHT(entry, race));
    // The horse's own time takes the winner's place here, and the factor of 100 turns lengths into
    // hundredths. The finish is passed as -1 because a finish of 1 would return the time unchanged
    // and lose the pounds.
    r.weighed = ratio(COMPUTED_RUNNING_TIME(distance, per_pound * pounds * 100.0f, -1.0f, time));
    return r;
}

// The ratios skip what cannot change them (no distance, no time, no pounds to make up, no
// weights) and tell the running time's cases apart on whole numbers: bit for bit the figures
// the general rules give, for every value not known and every age.
TEST(SpeedRatios, TheShortCutsGiveTheRulesFigures) {
    // The rows cover the cases a short cut could get wrong: a winner, a dead heat, equal weights
    // (120 against 120), and an unknown distance, finish, margin, time, weight or condition,
    // besides times of zero and below. A new short cut in speed_ratios needs its own row here.
    const PastRace races[] = {
        {.finish = 1, .time = 6800},
        {.finish = 4, .lengths = 300, .time = 7100, .weight = 115},
        {.finish = 4, .lengths = 300, .time = 7100, .weight = 120},
        {.finish = 2, .lengths = 0, .time = 7100, .weight = 126},
        {.distance = -1, .finish = 3, .lengths = 150, .time = 7000},
        {.distance = 1760, .finish = -1, .lengths = 75, .time = 9300, .weight = 110},
        {.finish = 3, .lengths = -1, .time = 7000, .weight = 119},
        {.finish = 5, .lengths = 200, .time = -1},
        {.finish = 6, .lengths = 900, .time = 0, .weight = 118},
        {.finish = 2, .lengths = 50, .time = -300, .weight = 140},
        {.distance = 2640, .finish = 7, .lengths = 1200, .time = 16000, .weight = -1},
        {.distance = 1430,
         .finish = 2,
         .lengths = 25,
         .time = 7400,
         .weight = 117,
         .condition = -1},
        {.distance = 1540,
         .finish = 8,
         .lengths = 650,
         .time = 8100,
         .weight = 124,
         .condition = 3},
        {.distance = 1100, .finish = 2, .lengths = 1, .time = 5600, .weight = 121},
    };
    const float ages[] = {-1.0f,
                          2.5f,
                          3.0f,
                          3.25f,
                          3.5f,
                          3.9f,
                          4.0f,
                          7.2f,
                          std::numeric_limits<float>::infinity(),
                          std::numeric_limits<float>::quiet_NaN()};
    constexpr int32_t ENTRIES = 2;  // the races shared out, within the pacelines an entry has
    for (int32_t today_weight : {120, -1}) {
        start_race(2, ENTRIES);
        for (int32_t j = 1; j <= ENTRIES; ++j) RACE_CARD.TODAY_WEIGHT(j) = today_weight;
        int32_t next = 0;
        for (const PastRace& r : races) add_past_race(1 + next++ % ENTRIES, r);
        for (int32_t j = 1; j <= ENTRIES; ++j) {
            for (int32_t k = 1; k <= RACE_CARD.PACELINE_COUNT(j); ++k) {
                SCOPED_TRACE(::testing::Message()
                             << "entry " << j << " race " << k << " weight " << today_weight);
                for (float age : ages) {
                    // A fresh store for each age keeps a standard time found earlier from
                    // influencing the figure under test.
                    StandardTimes kept;
                    const SpeedRatios got = speed_ratios(RACE_CARD, k, j, age, kept);
                    const SpeedRatios want = ratios_by_the_rules(RACE_CARD, k, j, age);
                    // The bits are compared because a NaN age may yield NaN, which is unequal to
                    // itself, and because == would let 0 and -0 pass as the same.
                    EXPECT_EQ(std::bit_cast<uint32_t>(got.plain),
                              std::bit_cast<uint32_t>(want.plain))
                        << "age " << age;
                    EXPECT_EQ(std::bit_cast<uint32_t>(got.weighed),
                              std::bit_cast<uint32_t>(want.weighed))
                        << "age " << age;
                }
                // SPEED_RATING_ADJUSTMENT takes no age, so it is worked out here from the card:
                // ten days before 15 June 1993 a four-year-old is 4 + 155/366.
                const float age = RACE_DAY_AGE(RACE_CARD.PL_DATE(j, k), RACE_CARD.TODAY_DATE,
                                               RACE_CARD.ENTRY_AGE(j));
                EXPECT_EQ(
                    std::bit_cast<uint32_t>(SPEED_RATING_ADJUSTMENT(RACE_CARD, k, j)),
                    std::bit_cast<uint32_t>(ratios_by_the_rules(RACE_CARD, k, j, age).weighed));
            }
        }
    }
}

// The list's elements live only as long as the BestCase built from the braces. Copying a case does
// not extend them, so the cases stay in a local array and are read by reference.
struct BestCase {
    const char* name;
    int32_t today_class;
    std::initializer_list<PastRace> races;
    float best;  // MISSING_REAL: no figure
};

// A skipped race does not use up one of the two places: in the second case the 1760-yard race
// drops out and 6800 and 6700 are compared. The age limits are inclusive, so 40 days counts in
// class 2 and 41 does not. In the first case 6600 is the third usable race, leaving 6680 / 6760.
TEST(SpeedRating, BestOfTheTwoMostRecentUsableRaces) {
    const BestCase cases[] = {
        {"third race is faster but does not count",
         2,
         {{.days_ago = 5, .time = 6800},
          {.days_ago = 10, .time = 6760},
          {.days_ago = 20, .time = 6600}},
         STANDARD_1320 / 6760},
        {"not comparable distance is skipped",
         2,
         {{.days_ago = 5, .distance = 1760, .time = 9000},
          {.days_ago = 10, .time = 6800},
          {.days_ago = 20, .time = 6700}},
         STANDARD_1320 / 6700},
        {"claiming race: older than 40 days is skipped",
         2,
         {{.days_ago = 41, .time = 6600}, {.days_ago = 40, .time = 6800}},
         STANDARD_1320 / 6800},
        {"maiden race: 999 days back counts",
         1,
         {{.days_ago = 999, .time = 6800}},
         STANDARD_1320 / 6800},
        {"maiden race: 1000 days back does not",
         1,
         {{.days_ago = 1000, .time = 6800}},
         MISSING_REAL},
        {"other classes look back 50 days", 3, {{.days_ago = 51, .time = 6800}}, MISSING_REAL},
        {"undated and timeless races are skipped",
         4,
         {{.days_ago = -1, .time = 6600},
          {.days_ago = 5, .time = -1},
          {.days_ago = 6, .time = 6700}},
         STANDARD_1320 / 6700},
        {"no past races", 2, {}, MISSING_REAL},
    };
    for (const BestCase& c : cases) {
        SCOPED_TRACE(c.name);
        start_race(c.today_class, 1);
        for (const PastRace& r : c.races) add_past_race(1, r);
        const float best = rated(SPEED_RATING).value_of(1);
        // The missing value is a marker and must match exactly; a tolerance is only for computed
        // ratios.
        if (c.best == MISSING_REAL) {
            EXPECT_EQ(best, MISSING_REAL);
        } else {
            EXPECT_NEAR(best, c.best, 1e-6);
        }
    }
}

TEST(SpeedRating, OnlyTheTwoFastestKeepATermAndEntriesWithoutAFigureRankLast) {
    // A 1.00, B no figure, C 0.97...: B is filled with the mean and ranks 2 among the
    // figures, then last; only A keeps a term.
    start_race(2, 3);
    add_past_race(1, {.time = 6680});
    add_past_race(3, {.time = 6880});
    float ratings[4] = {};
    for (int32_t j = 1; j <= 3; ++j) ratings[j] = rated(SPEED_RATING).value_of(j);
    EXPECT_FLOAT_EQ(ratings[1], 1.0f);
    EXPECT_EQ(ratings[2], MISSING_REAL);
    // Index 0 is unused since entries count from 1. C keeps rank 3 although only two entries have
    // figures, because B's filled-in mean, between 1.00 and 0.97, took rank 2 before B was moved
    // to 4, behind the field of three.
    const float ranks[] = {0, 1, 4, 3};
    const float terms[] = {0, 1, 0, 0};
    for (int32_t j = 1; j <= 3; ++j) {
        EXPECT_EQ(rated(SPEED_RATING).rank_of(j), ranks[j]) << j;
        EXPECT_FLOAT_EQ(rated(SPEED_RATING).term_of(j), terms[j]) << j;
    }
}

// A tie uses up the ranks it covers, giving 1, 1, 3, and the shared term is not split.
TEST(SpeedRating, EqualFastestEntriesShareRankOneAndTheTerm) {
    start_race(2, 3);
    add_past_race(1, {.time = 6800});
    add_past_race(2, {.time = 6800});
    add_past_race(3, {.time = 6900});
    EXPECT_EQ(rated(SPEED_RATING).rank_of(1), 1);
    EXPECT_EQ(rated(SPEED_RATING).rank_of(2), 1);
    EXPECT_EQ(rated(SPEED_RATING).rank_of(3), 3);
    EXPECT_FLOAT_EQ(rated(SPEED_RATING).term_of(1), 1.0f);
    EXPECT_FLOAT_EQ(rated(SPEED_RATING).term_of(2), 1.0f);
    EXPECT_FLOAT_EQ(rated(SPEED_RATING).term_of(3), 0.0f);
}

// At 1980 yards the values and ranks are still formed, 1.0 against 10500 / 10700, and only the
// terms are zero. Code reading the ranks therefore cannot tell that the factor has no say.
TEST(SpeedRating, RoutesHaveNoSpeedTerm) {
    start_race(2, 2, 1980);
    add_past_race(1, {.distance = 1980, .time = 10500});
    add_past_race(2, {.distance = 1980, .time = 10700});
    EXPECT_FLOAT_EQ(rated(SPEED_RATING).value_of(1), 1.0f);
    EXPECT_EQ(rated(SPEED_RATING).rank_of(1), 1);
    EXPECT_EQ(rated(SPEED_RATING).rank_of(2), 2);
    EXPECT_EQ(rated(SPEED_RATING).term_of(1), 0.0f);
    EXPECT_EQ(rated(SPEED_RATING).term_of(2), 0.0f);
}

TEST(SpeedRating, AnAnswerIsTheFieldAsItWasRated) {
    start_race(2, 2);
    add_past_race(1, {.time = 6680});
    add_past_race(2, {.time = 6800});
    const FactorValues before = rated(SPEED_RATING);
    // Changing the card after the rating must not reach the result already returned. A new rating
    // sees 6600, a ratio of 1.012 that passes entry 1's 1.0 and swaps the ranks.
    RACE_CARD.PL_TIME(2, 1) = 6600;
    EXPECT_NEAR(before.value_of(2), STANDARD_1320 / 6800, 1e-6);
    EXPECT_EQ(before.rank_of(2), 2);
    const FactorValues after = rated(SPEED_RATING);
    EXPECT_NEAR(after.value_of(2), STANDARD_1320 / 6600, 1e-6);
    EXPECT_EQ(after.rank_of(2), 1);
}

}  // namespace
}  // namespace dorb::engine
