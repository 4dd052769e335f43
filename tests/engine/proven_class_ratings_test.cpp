/*
 * Checks the proven class flag, which is 1 when one of a horse's past races shows it can win or
 * finish close at today's level and 0 otherwise, and the term made from the flags of the field.
 * Today's class picks the rule: how far back to look, how many races to examine and which finishes
 * count. The tests start a race, add past races to its entries in the order they are to be
 * examined, and read the flag and term through rated. The table tries each rule on one horse,
 * mostly in pairs on either side of a limit.
 */
#include "engine/proven_class_ratings.h"

#include <gtest/gtest.h>

#include "race_fixture.h"

namespace dorb::engine {
namespace {

using testing::rated;

using testing::add_past_race;
using testing::PastRace;
using testing::rate_field;
using testing::start_race;

struct ProvenCase {
    const char* name;
    // A price of -1 is not given: the maiden cases do without one, but a claiming race then proves
    // nobody.
    int32_t today_class, today_price;
    // The list does not own its races. Their storage lives as long as the table initialised in
    // place, so a ProvenCase copied out to outlive that table would be left with a dangling list.
    std::initializer_list<PastRace> races;
    float proven;
};

// Lengths are in hundredths, so 225 is 2 1/4 lengths, and -1 is a margin not given. A margin of 0
// is a dead heat and lifts the horse one place: a fourth counts as third, a third as second and,
// in stakes, a second as a win.
TEST(ProvenClassRating, RecentWinOrCloseFinishAtTodaysLevel) {
    // In maiden races the window fixes how far down the list to look: with races 70 and 40 days
    // ago, in that order, both are examined and the older win counts; in the reverse order the
    // look stops after the first. Claiming finishes are cut to a dollar worth: a second beaten 3/4
    // of a length for 10500 is worth 9712.50 and passes against 10000, while for 10000 it is worth
    // 9250 and fails. Class 4 proves a horse for class 5, so comparing class numbers would not
    // give the order of the stakes groups.
    const ProvenCase cases[] = {
        // Maiden races: 60 days back.
        {"maiden: second in a maiden 45 days ago", 1, -1, {{.days_ago = 45, .finish = 2}}, 1},
        {"maiden: the same 61 days ago", 1, -1, {{.days_ago = 61, .finish = 2}}, 0},
        {"maiden: dead heat for second in third", 1, -1, {{.finish = 3, .lengths = 0}}, 1},
        {"maiden: third beaten a nose", 1, -1, {{.finish = 3, .lengths = 6}}, 0},
        {"maiden: third in allowance beaten 2 lengths",
         1,
         -1,
         {{.race_class = 3, .finish = 3, .lengths = 200}},
         1},
        {"maiden: third in allowance beaten 2 1/4",
         1,
         -1,
         {{.race_class = 3, .finish = 3, .lengths = 225}},
         0},
        {"maiden: third without a margin",
         1,
         -1,
         {{.race_class = 3, .finish = 3, .lengths = -1}},
         0},
        {"maiden: finish not given", 1, -1, {{.finish = -1}}, 0},
        {"maiden: class not given", 1, -1, {{.race_class = -1, .finish = 1}}, 0},
        {"maiden: undated race before a recent one is examined",
         1,
         -1,
         {{.days_ago = 5, .finish = 9},
          {.days_ago = -1, .finish = 1},
          {.days_ago = 20, .finish = 9}},
         1},
        {"maiden: examined up to the last race inside the window, older ones before it too",
         1,
         -1,
         {{.days_ago = 70, .finish = 1}, {.days_ago = 40, .finish = 9}},
         1},
        {"maiden: a win after the last race inside the window is not examined",
         1,
         -1,
         {{.days_ago = 40, .finish = 9}, {.days_ago = 70, .finish = 1}},
         0},
        // Claiming races at $10,000: 30 days back, two races at most, in dollars.
        {"claiming: won for the price",
         2,
         10000,
         {{.days_ago = 12, .race_class = 2, .price = 10000, .finish = 1}},
         1},
        {"claiming: second for more, beaten a neck",
         2,
         10000,
         {{.race_class = 2, .price = 10500, .finish = 2, .lengths = 20}},
         1},
        {"claiming: second for more, beaten 3/4: 7.5% off",
         2,
         10000,
         {{.race_class = 2, .price = 10500, .finish = 2, .lengths = 75}},
         1},
        {"claiming: second for the price, beaten 3/4",
         2,
         10000,
         {{.race_class = 2, .price = 10000, .finish = 2, .lengths = 75}},
         0},
        {"claiming: third for the price is worth 8500",
         2,
         10000,
         {{.race_class = 2, .price = 10000, .finish = 3}},
         0},
        {"claiming: claiming race without a price",
         2,
         10000,
         {{.race_class = 2, .price = -1, .finish = 1}},
         0},
        {"claiming: third in a richer allowance",
         2,
         10000,
         {{.race_class = 3, .price = 15000, .finish = 3, .lengths = 300}},
         1},
        {"claiming: dead heat for third in a richer allowance",
         2,
         10000,
         {{.race_class = 3, .price = 15000, .finish = 4, .lengths = 0}},
         1},
        {"claiming: fourth in a richer allowance",
         2,
         10000,
         {{.race_class = 3, .price = 15000, .finish = 4, .lengths = 25}},
         0},
        {"claiming: a win in a lower-level maiden", 2, 10000, {{.race_class = 1, .finish = 1}}, 0},
        {"claiming: finish not given in a claiming race",
         2,
         10000,
         {{.race_class = 2, .price = 10000, .finish = -1}},
         0},
        {"claiming: finish not given in an allowance race",
         2,
         10000,
         {{.race_class = 3, .price = 15000, .finish = -1}},
         0},
        {"claiming: only the two latest races count",
         2,
         10000,
         {{.days_ago = 5, .race_class = 2, .price = 10000, .finish = 8},
          {.days_ago = 10, .race_class = 2, .price = 10000, .finish = 8},
          {.days_ago = 15, .race_class = 2, .price = 10000, .finish = 1}},
         0},
        {"claiming: older than 30 days",
         2,
         10000,
         {{.days_ago = 31, .race_class = 2, .price = 10000, .finish = 1}},
         0},
        {"claiming: today's price not given",
         2,
         -1,
         {{.race_class = 2, .price = 10000, .finish = 1}},
         0},
        // Allowance races at $20,000 (group 3): a year back.
        {"allowance: second in allowance",
         3,
         20000,
         {{.days_ago = 365, .race_class = 3, .finish = 2}},
         1},
        {"allowance: older than a year",
         3,
         20000,
         {{.days_ago = 366, .race_class = 3, .finish = 1}},
         0},
        {"allowance: third beaten 2 lengths",
         3,
         20000,
         {{.race_class = 3, .finish = 3, .lengths = 200}},
         1},
        {"allowance: dead heat for third in stakes",
         3,
         20000,
         {{.race_class = 8, .price = 50000, .finish = 4, .lengths = 0}},
         1},
        {"allowance: fourth in stakes beaten a head",
         3,
         20000,
         {{.race_class = 8, .price = 50000, .finish = 4, .lengths = 15}},
         0},
        {"allowance: a claiming win",
         3,
         20000,
         {{.race_class = 2, .price = 50000, .finish = 1}},
         0},
        // Stakes races: 180 days back, three races at most, class group at least today's.
        {"stakes: won a stakes", 8, 50000, {{.race_class = 9, .price = 25000, .finish = 1}}, 1},
        {"stakes: dead heat for the win",
         8,
         50000,
         {{.race_class = 8, .finish = 2, .lengths = 0}},
         1},
        {"stakes: second beaten a head",
         8,
         50000,
         {{.race_class = 8, .finish = 2, .lengths = 15}},
         0},
        {"stakes: win in a lower group", 8, 50000, {{.race_class = 5, .finish = 1}}, 0},
        {"stakes: allowance win", 8, 50000, {{.race_class = 3, .finish = 1}}, 0},
        {"stakes: handicap win against a lower group",
         5,
         50000,
         {{.race_class = 4, .finish = 1}},
         1},
        {"stakes: fourth race back is not examined",
         8,
         50000,
         {{.days_ago = 5, .race_class = 8, .finish = 9},
          {.days_ago = 6, .race_class = 8, .finish = 9},
          {.days_ago = 7, .race_class = 8, .finish = 9},
          {.days_ago = 8, .race_class = 8, .finish = 1}},
         0},
        {"stakes: older than 180 days",
         8,
         50000,
         {{.days_ago = 181, .race_class = 8, .finish = 1}},
         0},
    };
    for (const ProvenCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share entry 1, so each relies on start_race clearing the past races of the one
        // before; otherwise an earlier win would prove the horse in a case that expects 0.
        start_race(c.today_class, 1, 1320, testing::JUNE_15_1993, c.today_price);
        // Fields a case leaves out take the defaults of PastRace, so changing those defaults
        // changes what the cases test.
        for (const PastRace& r : c.races) add_past_race(1, r);
        EXPECT_EQ(rated(proven_class_rating).value_of(1), c.proven);
    }
}

TEST(ProvenClassRating, TermIsTheFlagsZScoreOverTheField) {
    start_race(1, 4);
    add_past_race(1, {.finish = 1});
    add_past_race(2, {.finish = 2});
    add_past_race(3, {.finish = 5});
    rate_field(proven_class_rating);
    // Entry 4 has no past race and counts as 0 like the fifth-placed entry 3. Flags 1, 1, 0, 0
    // have mean 0.5 and sample deviation 0.57735, and 0.5 / 0.57735 = 0.866. Index 0 is padding,
    // as entries count from 1.
    const float expected[] = {0, 0.866025f, 0.866025f, -0.866025f, -0.866025f};
    for (int32_t j = 1; j <= 4; ++j)
        EXPECT_NEAR(rated(proven_class_rating).term_of(j), expected[j], 1e-5) << j;

    // The race is not started anew, so entry 3 keeps its fifth place and gains a win: one good
    // race is enough, whatever the others were.
    add_past_race(3, {.finish = 1});
    add_past_race(4, {.finish = 1});
    const auto flags = rate_field(proven_class_rating);
    for (int32_t j = 1; j <= 4; ++j) {
        EXPECT_EQ(flags[j], 1.0f) << j;
        // With all flags equal the deviation is 0, and a plain z-score would be 0 / 0, so the term
        // has to come out as 0 rather than NaN.
        EXPECT_EQ(rated(proven_class_rating).term_of(j), 0.0f) << "every entry proven: " << j;
    }
}

TEST(ProvenClassRating, TodaysClassPicksTheRule) {
    // The same claiming win proves a claimer; with today's class not given nobody is proven.
    for (const int32_t today_class : {2, -1}) {
        SCOPED_TRACE(today_class);
        start_race(today_class, 1, 1320, testing::JUNE_15_1993, 10000);
        add_past_race(1, {.race_class = 2, .price = 10000, .finish = 1});
        const FactorValues proven = rated(proven_class_rating);
        EXPECT_EQ(proven.value_of(1), today_class == 2 ? 1.0f : 0.0f);
        // A field of one has no spread to measure, so the term is 0 even when the flag is 1.
        EXPECT_EQ(proven.term_of(1), 0.0f);
    }
}

}  // namespace
}  // namespace dorb::engine
