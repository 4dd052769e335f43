/*
 * Checks MERIT_POINTS, which returns the points for a finish, graded by a level taken from class
 * and price, and hands back the class group through its first argument.
 */
#include "engine/merit_points.h"

#include <gtest/gtest.h>

namespace dorb::engine {
namespace {

TEST(MeritPoints, GradesTheFinishByClassAndPrice) {
    // A price of -1 means not given, and a win still scores: 3 points in claiming, 8 in a
    // handicap. One dollar can change the level: a claiming win is worth 7 points at 7500 but 6 at
    // 7499.
    struct Case {
        int32_t race_class, price, finish, points, group;
    } const cases[] = {
        {2, 7500, 1, 7, 2},  // level 5: thresholds are inclusive
        {2, 7499, 1, 6, 2},  // level 4
        {2, 10000, 1, 7, 2},    {2, 999, 2, 1, 2},      {2, -1, 1, 3, 2},
        {3, 25000, 1, 16, 3},                            // level 10
        {3, 999, 6, 1, 3},                               // level 5
        {3, -1, 7, 0, 3},       {4, -1, 1, 8, 4},        // a handicap without a price: level 6
        {4, 1999, 6, 1, 4},     {5, 50000, 7, 1, 3},     // level 8
        {7, 9999, 3, 4, 3},     {8, 3499, 8, 0, 5},      // level 7: eighth scores nothing
        {8, 3500, 7, 1, 5},     {10, 100000, 12, 9, 5},  // level 12
        {10, 100000, 13, 0, 5}, {9, 50000, 12, 8, 5},    // level 11
        {1, 50000, 1, 3, 1},    {1, -1, 3, 0, 1},       {11, 100000, 1, 3, 1},
        {-1, 5000, 2, 1, 1},    {2, 2500, 4, 1, 2},  // level 3
        {2, 4000, 5, 1, 2},                          // level 4
        {3, 10000, 12, 3, 3},                        // level 9
        {3, 3500, 7, 1, 3},                          // level 8
        {3, 2000, 6, 1, 3},                          // level 7
        {3, 1000, 3, 4, 3},                          // level 6
        {2, 1000, 1, 4, 2},                          // level 2
        {2, 1000, 3, 1, 2},
    };
    for (const Case& c : cases) {
        // No case expects -7, so a call that left group unwritten would fail.
        int32_t group = -7;
        EXPECT_EQ(MERIT_POINTS(group, c.finish, c.price, c.race_class), c.points)
            << "class " << c.race_class << " price " << c.price << " finish " << c.finish;
        EXPECT_EQ(group, c.group) << "class " << c.race_class << " price " << c.price;
    }
}

TEST(MeritPoints, FinishNotGivenScoresNothingButSetsTheGroup) {
    int32_t group = -7;
    // Class and price would score well with a good finish, so the 0 comes from the finish alone,
    // and group must be written even then.
    EXPECT_EQ(MERIT_POINTS(group, -1, 100000, 4), 0);
    EXPECT_EQ(group, 4);
}

}  // namespace
}  // namespace dorb::engine
