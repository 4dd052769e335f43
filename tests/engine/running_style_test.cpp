/*
 * Checks the two factors drawn from running positions: the average of the best recent breaks, and
 * the ground gained or lost between the stretch call and the finish. Past races are appended most
 * recent first, and the ratings walk them in that order until a date limit, a gap or a race count
 * stops them. Single-entry tables pin down that walk; the tests with larger fields then check how
 * missing values are filled and ranked and how the terms are scaled.
 */
#include <gtest/gtest.h>

#include "engine/break_rating.h"
#include "engine/stretch_rating.h"
#include "race_fixture.h"

namespace dorb::engine {
namespace {

using testing::rated;

using card::MISSING_REAL;
using card::RACE_CARD;
using testing::add_past_race;
using testing::PastRace;
using testing::rate_field;
using testing::start_race;

// The races are listed most recent first, because add_past_race appends in the order given.
struct StyleCase {
    const char* name;
    std::initializer_list<PastRace> races;
    float rating;
};

TEST(BreakRating, MeanOfTheTwoBestOfTheLastThreeBreaksInTheCycle) {
    // The best two of 3, 1 and 6 average (3 + 1) / 2 = 2. In the second case the first place 40
    // days back would improve the 5.5 if it were read. The gap rule measures from race to race: 10
    // to 200 days is a gap of 190 and ends the walk, whereas a latest race 900 days old has no
    // later race to be too far from.
    const StyleCase cases[] = {
        {"3rd, 1st, 6th",
         {{.days_ago = 10, .break_call = 3},
          {.days_ago = 20, .break_call = 1},
          {.days_ago = 30, .break_call = 6}},
         2.0f},
        {"a fourth race is not read",
         {{.days_ago = 10, .break_call = 5},
          {.days_ago = 20, .break_call = 6},
          {.days_ago = 30, .break_call = 7},
          {.days_ago = 40, .break_call = 1}},
         5.5f},
        {"races without a call are passed over",
         {{.days_ago = 10, .break_call = -1}, {.days_ago = 20, .break_call = 4}},
         4.0f},
        {"the cycle ends at a gap over 180 days",
         {{.days_ago = 10, .break_call = 5}, {.days_ago = 200, .break_call = 1}},
         5.0f},
        {"an old latest race still counts", {{.days_ago = 900, .break_call = 2}}, 2.0f},
        {"no call in the cycle", {{.days_ago = 10}}, MISSING_REAL},
        {"no races", {}, MISSING_REAL},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        start_race(2, 1);
        for (const PastRace& r : c.races) add_past_race(1, r);
        // Exact comparison is possible because the expected averages are whole or half numbers,
        // and it also covers the missing marker.
        EXPECT_EQ(rated(BREAK_RATING).value_of(1), c.rating);
    }
}

TEST(BreakRating, TermGrowsWithTheSquareOfTheBreakAndThePost) {
    // Averages 1, 2, 3, 4, 5 from posts 1..5, and a sixth entry without a call whose filled
    // value (2.21) takes rank 3. Before scaling: 1, 8, 27 for the first four ranks, the
    // worst break 20 x 20 x post for ranks 5 and 6 and for the entry without a call.
    start_race(2, 6);
    // Post position equals the entry number, so entry 3 gives 3 x 3 x 3 = 27. The filled value
    // pushes entry 4 down to rank 5, which costs it its own 4 x 4 x 4 = 64 and gives it 20 x 20 x
    // 4 = 1600. Scaling then maps the smallest number, 1, to 0 and the largest, 2400, to 1.
    for (int32_t j = 1; j <= 5; ++j) add_past_race(j, {.break_call = j});
    add_past_race(6, {});
    const auto ratings = rate_field(BREAK_RATING);
    EXPECT_EQ(ratings[6], MISSING_REAL);
    const float before_scaling[] = {0, 1, 8, 27, 1600, 2000, 2400};
    for (int32_t j = 1; j <= 6; ++j)
        EXPECT_NEAR(rated(BREAK_RATING).term_of(j), (before_scaling[j] - 1) / 2399, 1e-6) << j;
}

TEST(BreakRating, MissingBreakIsFilledBelowTheMeanButRanksLast) {
    // Averages 2, 1 and 5 fill the missing one with 1.626: it would rank second, yet is
    // ranked last and gets the worst break, 20, at its post.
    start_race(2, 4);
    // Entry 3 is left without a past race on purpose. The fill is the mean less half the sample
    // deviation: 2.667 - 2.082 / 2 = 1.626.
    add_past_race(1, {.break_call = 2});
    add_past_race(2, {.break_call = 1});
    add_past_race(4, {.break_call = 5});
    rate_field(BREAK_RATING);
    // Entry 4 keeps its real break although it is the slowest: 5 x 5 x 4 = 100. Entry 3 gets 20 x
    // 20 x 3 = 1200, and scaling runs from 2 to 1200.
    const float before_scaling[] = {0, 4, 2, 1200, 100};
    for (int32_t j = 1; j <= 4; ++j)
        EXPECT_NEAR(rated(BREAK_RATING).term_of(j), (before_scaling[j] - 2) / 1198, 1e-6) << j;
}

TEST(StretchRating, MeanSignedSquareOfTheGainInTheCycle) {
    // The gain is the stretch call minus the finish, squared with its sign kept: 3, 0 and -2 give
    // (9 + 0 - 4) / 3. Three date limits act separately. The latest race may be at most 45 days
    // back, the step from 10 to 41 days is a gap of 31 and ends the cycle, and the race at 61 days
    // is dropped for its age although its gap is only 21.
    const StyleCase cases[] = {
        {"gains 3, 0, -2",
         {{.days_ago = 10, .finish = 2, .stretch_call = 5},
          {.days_ago = 20, .finish = 3, .stretch_call = 3},
          {.days_ago = 30, .finish = 4, .stretch_call = 2}},
         5.0f / 3.0f},
        {"a fourth race is not read",
         {{.days_ago = 10, .finish = 1, .stretch_call = 2},
          {.days_ago = 20, .finish = 1, .stretch_call = 2},
          {.days_ago = 30, .finish = 1, .stretch_call = 2},
          {.days_ago = 40, .finish = 1, .stretch_call = 9}},
         1.0f},
        {"races without both calls are passed over",
         {{.days_ago = 10, .finish = -1, .stretch_call = 5},
          {.days_ago = 20, .finish = 4, .stretch_call = -1},
          {.days_ago = 30, .finish = 5, .stretch_call = 3}},
         -4.0f},
        {"latest race more than 45 days back",
         {{.days_ago = 46, .finish = 1, .stretch_call = 3}},
         MISSING_REAL},
        {"cycle ends at a gap over 30 days",
         {{.days_ago = 10, .finish = 1, .stretch_call = 2},
          {.days_ago = 41, .finish = 1, .stretch_call = 5}},
         1.0f},
        {"races older than 60 days are left out",
         {{.days_ago = 40, .finish = 1, .stretch_call = 2},
          {.days_ago = 61, .finish = 1, .stretch_call = 5}},
         1.0f},
    };
    for (const StyleCase& c : cases) {
        SCOPED_TRACE(c.name);
        start_race(2, 1);
        for (const PastRace& r : c.races) add_past_race(1, r);
        const float rating = rated(STRETCH_RATING).value_of(1);
        // The missing marker is a sentinel, not a computed number, so it is compared exactly.
        if (c.rating == MISSING_REAL) {
            EXPECT_EQ(rating, MISSING_REAL);
        } else {
            EXPECT_NEAR(rating, c.rating, 1e-6);
        }
    }
}

TEST(StretchRating, OnlyTheTopThreeKeepATermBeforeTheMeanIsRemoved) {
    // Gains 3, 2, 1, -1 and an entry without calls (filled with 0, ranked last).
    start_race(2, 5);
    // With the finish fixed at 5, a stretch call of 5 plus the gain produces just that gain.
    const int32_t gains[] = {0, 3, 2, 1, -1};
    for (int32_t j = 1; j <= 4; ++j) add_past_race(j, {.finish = 5, .stretch_call = 5 + gains[j]});
    add_past_race(5, {});
    rate_field(STRETCH_RATING);
    // The ratings 9, 4 and 1 are kept and the other two entries count as 0, so the mean removed is
    // 14 / 5 = 2.8. The loss of entry 4 is cut to 0 as well and does not lower the mean.
    const float terms[] = {0, 9 - 2.8f, 4 - 2.8f, 1 - 2.8f, -2.8f, -2.8f};
    for (int32_t j = 1; j <= 5; ++j)
        EXPECT_NEAR(rated(STRETCH_RATING).term_of(j), terms[j], 1e-5) << j;
}

TEST(RunningStyle, AnAnswerIsTheFieldAsItWasRated) {
    start_race(2, 2);
    add_past_race(1, {.finish = 1, .break_call = 1, .stretch_call = 1});
    add_past_race(2, {.finish = 1, .break_call = 3, .stretch_call = 4});
    const FactorValues breaks = rated(BREAK_RATING);
    const FactorValues stretches = rated(STRETCH_RATING);
    // Changing the card after rating must not reach the answers already held. The old stretch
    // value of entry 2 stays (4 - 1) squared = 9, while a new rating sees 1 - 1 = 0.
    RACE_CARD.PL_BREAK_CALL(2, 1) = 8;
    RACE_CARD.PL_STRETCH_CALL(2, 1) = 1;
    EXPECT_EQ(breaks.value_of(2), 3.0f);
    EXPECT_EQ(stretches.value_of(2), 9.0f);
    EXPECT_EQ(rated(BREAK_RATING).value_of(2), 8.0f);
    EXPECT_EQ(rated(STRETCH_RATING).value_of(2), 0.0f);
}

}  // namespace
}  // namespace dorb::engine
