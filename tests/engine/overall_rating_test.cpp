#include <gtest/gtest.h>

#include "engine/class_ratings.h"
#include "engine/field_ratings.h"
#include "engine/proven_class_ratings.h"
#include "race_fixture.h"

namespace dorb::engine {
namespace {

using testing::rated;

using card::MISSING_REAL;
using card::RACE_CARD;
using testing::add_past_race;
using testing::JANUARY_20_1993;
using testing::set_record;
using testing::start_race;

struct Shown {
    float speed, on_board, proven, class_value, score;
};

Shown shown_of(const EntryRating& r) {
    return {r.speed, r.on_board, r.proven_class, r.class_value, r.score};
}

std::array<Shown, card::ENTRY_SLOTS + 1> rate_race() {
    FieldRatings ratings;
    rate_field(RACE_CARD, ratings);
    std::array<Shown, card::ENTRY_SLOTS + 1> shown{};
    for (int32_t j = 1; j <= RACE_CARD.ENTRY_COUNT; ++j) shown[j] = shown_of(ratings.entry(j));
    return shown;
}

// A maiden sprint on January 20 (early in the year: class and on-board blend both years):
//   1 second by a length 30 days ago at the standard time; last year 4 starts, a second and a
//     third, $7,000; broke 2nd, 3rd in the stretch.
//   2 won 20 days ago in 68.00; last year 3 starts, a third, $2,100; broke and ran 1st.
//   3 a first-time starter: no records, no past races.
//   4 sixth by 8 lengths 100 days ago at the standard time; last year 2 starts, nothing; broke
//     5th, 6th in the stretch.
void maiden_sprint() {
    start_race(1, 4, 1320, JANUARY_20_1993);
    for (int32_t j : {1, 2, 4}) set_record(j, 1, 0, 0, 0, 0, 0);
    set_record(1, 2, 4, 0, 1, 1, 7000);
    set_record(2, 2, 3, 0, 0, 1, 2100);
    set_record(4, 2, 2, 0, 0, 0, 0);
    add_past_race(
        1, {.days_ago = 30, .finish = 2, .lengths = 100, .break_call = 2, .stretch_call = 3});
    add_past_race(2,
                  {.days_ago = 20, .finish = 1, .time = 6800, .break_call = 1, .stretch_call = 1});
    add_past_race(
        4, {.days_ago = 100, .finish = 6, .lengths = 800, .break_call = 5, .stretch_call = 6});
}

TEST(OverallRating, WeighsTheFactorTermsOfAMaidenSprint) {
    // Worked by hand from the factor rules:
    //   speed ratios .99798, .98235, none, .98384: only entry 1 keeps a term (60.99);
    //   class $714.29, $500, 0, 0 per weighted finish, z-scored x 22.65;
    //   proven 1, 1, 0, 0 (entry 4's race is outside 60 days): +-0.866 x 37.54;
    //   on-board shown 20.83, 5.56, 0, 0 but weighed 0 in a maiden race;
    //   break terms before scaling 4, 2, 1200 (no call: worst break from post 3), 100;
    //   stretch 1, 0, none, none: centred 0.75, -0.25, -0.25, -0.25 x -6.86;
    //   activity: one race within 45 days for 1 and 2, none for 3 and 4: +-0.866 x 11.69.
    maiden_sprint();
    const auto shown = rate_race();
    const Shown expected[] = {
        {},
        {997.980f, 20.8333f, 1, 714.2857f, 403.9321f},
        {982.353f, 5.5556f, 1, 500.0f, 336.4164f},
        {MISSING_REAL, 0, 0, 0, 231.2465f},
        {983.838f, 0, 0, 0, 257.9201f},
    };
    for (int32_t j = 1; j <= 4; ++j) {
        SCOPED_TRACE(j);
        if (expected[j].speed == MISSING_REAL) {
            EXPECT_EQ(shown[j].speed, MISSING_REAL);
        } else {
            EXPECT_NEAR(shown[j].speed, expected[j].speed, 1e-3);
        }
        EXPECT_NEAR(shown[j].on_board, expected[j].on_board, 1e-3);
        EXPECT_EQ(shown[j].proven, expected[j].proven);
        EXPECT_NEAR(shown[j].class_value, expected[j].class_value, 1e-2);
        EXPECT_NEAR(shown[j].score, expected[j].score, 2e-3);
    }
}

TEST(OverallRating, NeverWritesTheRaceCard) {
    maiden_sprint();
    const card::RaceCard before = RACE_CARD;
    rate_race();
    EXPECT_EQ(RACE_CARD.entries, before.entries);
    EXPECT_EQ(RACE_CARD.ENTRY_COUNT, before.ENTRY_COUNT);
}

TEST(OverallRating, RatingsAreTheFieldAsItWasRated) {
    maiden_sprint();
    FieldRatings held;
    rate_field(RACE_CARD, held);
    const auto first = rate_race();
    // Make the first-time starter a proven winner: the ratings held do not change.
    add_past_race(3, {.days_ago = 5, .finish = 1, .time = 6600, .break_call = 1});
    set_record(3, 1, 1, 1, 0, 0, 20000);
    const Shown again = shown_of(held.entry(3));
    EXPECT_EQ(again.score, first[3].score);
    EXPECT_EQ(again.speed, MISSING_REAL);
    const auto rebuilt = rate_race();
    EXPECT_GT(rebuilt[3].score, first[3].score);
    EXPECT_EQ(rebuilt[3].proven, 1.0f);
}

TEST(OverallRating, ARaceRatesTheSameWhateverWasRatedBefore) {
    maiden_sprint();
    const card::RaceCard maiden = RACE_CARD;
    FieldRatings first;
    rate_field(maiden, first);
    // A larger stakes field rated in between.
    start_race(8, 6, 1980, testing::JUNE_15_1993, 50000);
    for (int32_t j = 1; j <= 6; ++j) {
        set_record(j, 1, 6, j % 3, 1, 1, 10000 * j);
        add_past_race(j, {.days_ago = 5 * j,
                          .distance = 1980,
                          .race_class = 8,
                          .finish = j,
                          .lengths = 100 * (j - 1),
                          .time = 10500,
                          .break_call = j,
                          .stretch_call = 7 - j});
    }
    FieldRatings stakes;
    rate_field(RACE_CARD, stakes);
    FieldRatings again;
    rate_field(maiden, again);
    for (int32_t j = 1; j <= 4; ++j) {
        SCOPED_TRACE(j);
        const Shown a = shown_of(first.entry(j));
        const Shown b = shown_of(again.entry(j));
        EXPECT_EQ(a.score, b.score);
        EXPECT_EQ(a.class_value, b.class_value);
        EXPECT_EQ(a.on_board, b.on_board);
        EXPECT_EQ(a.proven, b.proven);
        EXPECT_EQ(a.speed, b.speed);
    }
    for (std::size_t f = 0; f < FACTOR_COUNT; ++f) {
        SCOPED_TRACE(FACTORS[f].name);
        EXPECT_EQ(first.factor(f).term, again.factor(f).term);
        EXPECT_EQ(first.factor(f).rank, again.factor(f).rank);
    }
}

TEST(OverallRating, AOneHorseRaceScoresTheBaseExceptForTheUnscaledAllowanceOnBoardTerm) {
    for (int32_t today_class : {1, 2, 3, 4, 8, -1}) {
        SCOPED_TRACE(today_class);
        start_race(today_class, 1, 1320, JANUARY_20_1993, 10000);
        set_record(1, 1, 4, 1, 1, 0, 20000);
        add_past_race(1, {.days_ago = 10,
                          .race_class = today_class,
                          .price = 10000,
                          .finish = 1,
                          .break_call = 1,
                          .stretch_call = 2});
        const Shown s = rate_race()[1];
        const float on_board_term = today_class == 3 ? 99.05f * s.on_board / 100 : 0.0f;
        EXPECT_NEAR(s.score, 300.0f + on_board_term, 1e-4);
    }
}

TEST(OverallRating, StakesRacesUseTheStakesVariants) {
    // A stakes winner against a horse that never placed: proven class separates them, the
    // stakes class term does not.
    start_race(8, 2, 1320, testing::JUNE_15_1993, 50000);
    set_record(1, 1, 5, 2, 0, 0, 100000);
    set_record(2, 1, 5, 0, 0, 0, 0);
    add_past_race(1, {.days_ago = 30, .race_class = 8, .price = 50000, .finish = 1});
    add_past_race(2, {.days_ago = 30, .race_class = 8, .price = 50000, .finish = 9});
    const auto shown = rate_race();
    EXPECT_NEAR(shown[1].class_value, rated(class_rating).value_of(1) * 1000, 1e-3);
    EXPECT_GT(shown[1].class_value, 0.0f);
    EXPECT_EQ(shown[1].proven, 1.0f);
    EXPECT_EQ(shown[2].proven, 0.0f);
    EXPECT_EQ(rated(class_rating).term_of(1), 0.0f);
    EXPECT_NEAR(rated(proven_class_rating).term_of(1), 0.707107f, 1e-5);
}

}  // namespace
}  // namespace dorb::engine
