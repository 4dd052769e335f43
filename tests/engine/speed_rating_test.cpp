/*
 * Checks the speed figure from the single race up to the whole field. A race is rated as the
 * standard time for its distance over the horse's own time, optionally corrected for today's
 * weight; an entry's figure is the best of its two latest usable races. The field tests then
 * follow these figures into ranks and terms, including ties, entries without a figure and
 * distances where the term is switched off. Larger ratios are faster, and 1 equals the standard.
 */
#include "engine/speed_rating.h"

#include <gtest/gtest.h>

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

TEST(SpeedRatingValue, RatioOfStandardToOwnTime) {
    start_race(1, 1);
    // The order of these calls fixes the slots asked for below: slot 1 is a winner with its own
    // time, slot 2 a beaten horse whose time is built from the winner's, and slots 3 to 5 lack a
    // usable time or margin.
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
    // Slots run from 1 to 10 and entries from 1 to 20; a number just outside gives the missing
    // marker, not a read past the arrays.
    EXPECT_EQ(SPEED_RATING_VALUE(RACE_CARD, 0, 1), MISSING_REAL);
    EXPECT_EQ(SPEED_RATING_VALUE(RACE_CARD, 11, 1), MISSING_REAL);
    EXPECT_EQ(SPEED_RATING_ADJUSTMENT(RACE_CARD, 1, 21), MISSING_REAL);
}

TEST(SpeedRatingAdjustment, AllowsForTodaysWeightAtThatRacesPace) {
    // A three-year-old today, the race last December at 2.97 years: a fast 6-furlong race
    // is worth 1 length a pound, so 5 lb more adds 5 lengths to its time.
    start_race(1, 1, 1320, JANUARY_20_1993);
    // Age must be set after start_race, which gives entries the age 4.
    RACE_CARD.ENTRY_AGE(1) = 3;
    RACE_CARD.TODAY_WEIGHT(1) = 120;
    add_past_race(1, {.days_ago = 30, .weight = 115});
    add_past_race(1, {.days_ago = 30, .weight = 125});
    add_past_race(1, {.days_ago = 30, .weight = 120});
    add_past_race(1, {.days_ago = 30, .weight = -1});
    // The pace is taken over the distance less the added lengths, as for a beaten horse. Five
    // lengths are 40 / 3 yards, leaving 3920 / 3, so a length costs 8 x 6680 / 3920 = 13.63 and
    // the time grows by 68.16. With 5 lb less the divisor is 4000, a length costs 13.36 and the
    // time falls by 66.8.
    const float five_lengths_more = STANDARD_1320 + 500.0f * (8.0f * STANDARD_1320 / 3920.0f) / 100;
    const float five_lengths_less = STANDARD_1320 - 500.0f * (8.0f * STANDARD_1320 / 4000.0f) / 100;
    EXPECT_NEAR(SPEED_RATING_ADJUSTMENT(RACE_CARD, 1, 1), STANDARD_1320 / five_lengths_more, 1e-6);
    EXPECT_NEAR(SPEED_RATING_ADJUSTMENT(RACE_CARD, 2, 1), STANDARD_1320 / five_lengths_less, 1e-6);
    EXPECT_FLOAT_EQ(SPEED_RATING_ADJUSTMENT(RACE_CARD, 3, 1), 1.0f);
    // A missing weight voids the adjusted figure but not the plain one, which needs no weight.
    EXPECT_EQ(SPEED_RATING_ADJUSTMENT(RACE_CARD, 4, 1), MISSING_REAL);
    EXPECT_FLOAT_EQ(SPEED_RATING_VALUE(RACE_CARD, 4, 1), 1.0f);
    // Without the age no weight effect is known: the ratio stands unadjusted.
    RACE_CARD.ENTRY_AGE(1) = -1;
    EXPECT_FLOAT_EQ(SPEED_RATING_ADJUSTMENT(RACE_CARD, 1, 1), 1.0f);
}

struct BestCase {
    const char* name;
    int32_t today_class;
    std::initializer_list<PastRace> races;
    float best;  // MISSING_REAL: no figure
};

TEST(SpeedRating, BestOfTheTwoMostRecentUsableRaces) {
    // The limit is two usable races, not the two latest slots: a race that is too far off in
    // distance, too old, undated or without a time is passed over and the next one takes its
    // place. In the second case 1760 is 440 yards over today's distance, so the two races used are
    // 6800 and 6700. The age limits are inclusive and depend on today's class: 40 days for
    // claiming, 999 for maidens, 50 for others.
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
        // Today's weight is 120 and so is the default weight of a past race, so no weight
        // correction enters and the expected best is a plain ratio.
        start_race(c.today_class, 1);
        for (const PastRace& r : c.races) add_past_race(1, r);
        const float best = rated(SPEED_RATING).value_of(1);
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
    // Entry 2 is skipped so that it has no figure.
    add_past_race(1, {.time = 6680});
    add_past_race(3, {.time = 6880});
    float ratings[4] = {};
    for (int32_t j = 1; j <= 3; ++j) ratings[j] = rated(SPEED_RATING).value_of(j);
    EXPECT_FLOAT_EQ(ratings[1], 1.0f);
    EXPECT_EQ(ratings[2], MISSING_REAL);
    // The filled mean, about 0.985, takes rank 2 and pushes entry 3 to rank 3. Entry 2 is then
    // moved to rank 4, one past the field size, and rank 2 stays vacant. Entry 3 does not move up,
    // so it falls outside the two kept ranks and loses its term.
    const float ranks[] = {0, 1, 4, 3};
    const float terms[] = {0, 1, 0, 0};
    for (int32_t j = 1; j <= 3; ++j) {
        EXPECT_EQ(rated(SPEED_RATING).rank_of(j), ranks[j]) << j;
        EXPECT_FLOAT_EQ(rated(SPEED_RATING).term_of(j), terms[j]) << j;
    }
}

TEST(SpeedRating, EqualFastestEntriesShareRankOneAndTheTerm) {
    start_race(2, 3);
    add_past_race(1, {.time = 6800});
    add_past_race(2, {.time = 6800});
    add_past_race(3, {.time = 6900});
    // Two entries at rank 1 use up ranks 1 and 2, so the next is ranked 3 and its term is cut to
    // 0. Scaling then takes both equal values to 1.
    EXPECT_EQ(rated(SPEED_RATING).rank_of(1), 1);
    EXPECT_EQ(rated(SPEED_RATING).rank_of(2), 1);
    EXPECT_EQ(rated(SPEED_RATING).rank_of(3), 3);
    EXPECT_FLOAT_EQ(rated(SPEED_RATING).term_of(1), 1.0f);
    EXPECT_FLOAT_EQ(rated(SPEED_RATING).term_of(2), 1.0f);
    EXPECT_FLOAT_EQ(rated(SPEED_RATING).term_of(3), 0.0f);
}

TEST(SpeedRating, RoutesHaveNoSpeedTerm) {
    // At 1980 yards the values and ranks are still worked out; only the terms are zero, so a rank
    // alone does not show that the factor counts.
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
    // The new time turns the order round, 6680 / 6600 = 1.012 against 1.0 for entry 1, so both the
    // value and the rank would show if the earlier answer still read the card.
    RACE_CARD.PL_TIME(2, 1) = 6600;
    EXPECT_NEAR(before.value_of(2), STANDARD_1320 / 6800, 1e-6);
    EXPECT_EQ(before.rank_of(2), 2);
    const FactorValues after = rated(SPEED_RATING);
    EXPECT_NEAR(after.value_of(2), STANDARD_1320 / 6600, 1e-6);
    EXPECT_EQ(after.rank_of(2), 1);
}

}  // namespace
}  // namespace dorb::engine
