/*
 * Checks the arithmetic that makes past races comparable: days and ages from day numbers, distance
 * windows, a beaten horse's own time, the worth of a pound in lengths and the standard time of a
 * distance. The functions take plain numbers, so no race card is set up and the tests can run in
 * any order. Times are hundredths of a second and margins hundredths of a length. An unknown value
 * is -1, and the cases pin down what each function makes of it: mostly -1 again, but 0 for a
 * weight effect and false for a distance comparison.
 */
#include "engine/running_time.h"

#include <gtest/gtest.h>

#include <vector>

namespace dorb::engine {
namespace {

constexpr int32_t JANUARY_1_1993 = 33969;
constexpr int32_t JANUARY_1_1994 = JANUARY_1_1993 + 365;

// Day numbers reach 36524 on 31 December 1999 and restart at 1, so the later date can have the
// smaller number: 36524 - 36000 + 100 = 624.
TEST(DaysPast, CountsAcrossTheCenturyAndPassesMissingThrough) {
    EXPECT_EQ(DAYS_PAST(34134, 34134), 0);
    EXPECT_EQ(DAYS_PAST(36000, 100), 624);
    EXPECT_EQ(DAYS_PAST(-1, 100), -1);
    EXPECT_EQ(DAYS_PAST(100, -1), -1);
}

// The age given is today's. Calendar years between the two dates come off it, then the days gone
// by in the race's year are added over 366, leap year or not. Three in 1994 is two in 1993, and 2
// July has 182 days behind it: 2 + 182/366.
TEST(RaceDayAge, AddsThePartOfTheYearGoneBy) {
    const int32_t july_2_1993 = JANUARY_1_1993 + 182;
    const int32_t march_1_1994 = JANUARY_1_1994 + 59;
    EXPECT_NEAR(RACE_DAY_AGE(july_2_1993, march_1_1994, 3), 2.0f + 182.0f / 366.0f, 1e-5);
    EXPECT_NEAR(RACE_DAY_AGE(JANUARY_1_1993, JANUARY_1_1993 + 10, 4), 4.0f, 1e-6);
    // Two years back a two-year-old was not yet racing.
    EXPECT_EQ(RACE_DAY_AGE(JANUARY_1_1993 - 400, march_1_1994, 2), -1.0f);
    // Two calendar years back a two-year-old was of age 0, which is no age either.
    EXPECT_EQ(RACE_DAY_AGE(JANUARY_1_1993 - 200, march_1_1994, 2), -1.0f);
    EXPECT_EQ(RACE_DAY_AGE(-1, march_1_1994, 3), -1.0f);
    EXPECT_EQ(RACE_DAY_AGE(july_2_1993, -1, 3), -1.0f);
    EXPECT_EQ(RACE_DAY_AGE(july_2_1993, march_1_1994, -1), -1.0f);
}

TEST(RaceDayAge, CountsYearsAcrossTheCentury) {
    // A race in December 1999 seen from March 2000 (day numbers restart at 1).
    const int32_t december_1_1999 = 36524 - 30;
    EXPECT_NEAR(RACE_DAY_AGE(december_1_1999, 61, 4), 3.0f + 334.0f / 366.0f, 1e-5);
}

// Two bounds of -1 select the default window, but a single -1 leaves that side open: with 0 and
// -1, 660 compares with 1320 while 1321 does not. Given bounds are inclusive. An unknown distance
// never compares, even where -1 would pass as a small number.
TEST(ComparableDistance, DefaultWindowAndExplicitBounds) {
    struct Case {
        int32_t max_excess, min_excess, today, past;
        bool comparable;
    } const cases[] = {
        {-1, -1, 1320, 1100, true},  {-1, -1, 1320, 1650, true},   {-1, -1, 1320, 1090, false},
        {-1, -1, 1320, 1760, false}, {-1, -1, 1375, 1155, true},   {-1, -1, 1375, 1150, false},
        {-1, -1, 1375, 1595, true},  {-1, -1, 1375, 1600, false},  {0, -1, 1320, 660, true},
        {0, -1, 1320, 1320, true},   {0, -1, 1320, 1321, false},   {-1, 0, 1320, 2640, true},
        {-1, 0, 1320, 1319, false},  {50, -50, 1320, 1370, true},  {50, -50, 1320, 1371, false},
        {50, -50, 1320, 1270, true}, {50, -50, 1320, 1269, false}, {-1, -1, -1, 1320, false},
        {-1, -1, 1320, -1, false},   {0, -1, 1320, -1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(COMPARABLE_DISTANCE(c.max_excess, c.min_excess, c.today, c.past), c.comparable)
            << c.max_excess << " " << c.min_excess << " " << c.today << " " << c.past;
        if (c.max_excess == -1 && c.min_excess == -1) {
            EXPECT_EQ(DistanceWindow(c.today).holds(c.past), c.comparable)
                << c.today << " " << c.past;
        }
    }
}

// The winner's time is spread over the yards the beaten horse had covered by then. Three lengths
// are 8 yards, so the pace is 7100 over 1312 and 8 * 7100 / 1312 = 43.29 is added. A winner keeps
// the time even without a distance. Only -1 means an unknown margin; -300 is a real one.
TEST(ComputedRunningTime, AddsTheMarginAtTheRacePace) {
    struct Case {
        float distance, lengths, finish, winner_time, expected;
    } const cases[] = {
        {1320, 300, 4, 7100, 7143.2927f}, {1320, 300, 1, 7100, 7100},  // the winner
        {1320, 0, 3, 7100, 7100},                                      // dead heat
        {1320, -300, 4, 7100, 7057.229f},  // a negative margin shortens the time
        {1320, 300, 4, -1, -1},           {1320, -1, 4, 7100, -1},
        {-1, 300, 4, 7100, -1},           {-1, 300, 1, 7100, 7100},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(COMPUTED_RUNNING_TIME(c.distance, c.lengths, c.finish, c.winner_time),
                    c.expected, 1e-2)
            << c.distance << " " << c.lengths << " " << c.finish << " " << c.winner_time;
}

TEST(TimePerLength, IsEightThirdsOfTheTimePerYard) {
    EXPECT_FLOAT_EQ(YARDS_PER_LENGTH(), 8.0f / 3.0f);
    EXPECT_NEAR(TIME_PER_LENGTH(1312, 7100), 14.43089f, 1e-4);
    EXPECT_EQ(TIME_PER_LENGTH(-1, 7100), -1.0f);
    EXPECT_EQ(TIME_PER_LENGTH(1312, -1), -1.0f);
}

TEST(WeightVariant, InterpolatesAlongAgeAndDistance) {
    struct Case {
        float condition, age, distance, expected;
    } const cases[] = {
        {1, 3.0f, 1320, 1.0f},   {1, 5, 1430, 0.29f},   {2, 3.25f, 1320, 1.25f},
        {1, 2.5f, 1000, 1.0f},   {1, 4.0f, 2640, 1.0f}, {0, 3.5f, 9999, 1.75f},
        {1, 3.5f, 1430, 0.415f}, {1, 120, 12000, 1.0f}, {-1, 3, 1320, 0.0f},
        {1, -1, 1320, 0.0f},     {1, 3, -1, 0.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(WEIGHT_VARIANT(c.condition, c.age, c.distance), c.expected, 1e-5)
            << c.condition << " " << c.age << " " << c.distance;
}

// Between two entries the time is linear: 1375 is halfway from 6680 at 1320 to 7360 at 1430. Below
// 660 the slope of 1200 per 220 yards simply carries on.
TEST(StandardizedTime, InterpolatesAndExtendsTheTable) {
    EXPECT_FLOAT_EQ(STANDARDIZED_TIME(1320), 6680);
    EXPECT_FLOAT_EQ(STANDARDIZED_TIME(1375), 7020);
    EXPECT_FLOAT_EQ(STANDARDIZED_TIME(3080), 16860);
    EXPECT_NEAR(STANDARDIZED_TIME(600), 3220.0f - 1200.0f * 60.0f / 220.0f, 1e-2);
    EXPECT_FLOAT_EQ(STANDARDIZED_TIME(2640), 14300);
    EXPECT_FLOAT_EQ(STANDARDIZED_TIME(660), 3220);
    EXPECT_EQ(STANDARDIZED_TIME(-1), -1.0f);
}

TEST(StandardizedTime, KeptTimesAreTheTimesFound) {
    // Every yard from 400 to 3200 and back, a few fractions among them: whatever slot a distance
    // shares and wherever the search last ended, a distance gives its own time, each time.
    StandardTimes kept;
    std::vector<float> first;
    for (int32_t yards = 400; yards <= 3200; ++yards) {
        first.push_back(kept.of(static_cast<float>(yards)));
        ASSERT_EQ(first.back(), STANDARDIZED_TIME(static_cast<float>(yards))) << yards;
        // The half yard must not be taken for its whole yard. If it were, the way back would find
        // the wrong time here.
        if (yards % 97 == 0) kept.of(static_cast<float>(yards) + 0.5f);
    }
    EXPECT_FLOAT_EQ(first[1320 - 400], 6680);
    for (int32_t yards = 3200; yards >= 400; --yards)
        ASSERT_EQ(kept.of(static_cast<float>(yards)), first[yards - 400]) << yards;
    EXPECT_FLOAT_EQ(kept.of(1375.5f), 6680.0f + 680.0f * 55.5f / 110.0f);
    EXPECT_EQ(kept.of(-1), -1.0f);
}

}  // namespace
}  // namespace dorb::engine
