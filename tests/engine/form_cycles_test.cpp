#include "engine/form_cycles.h"

#include <gtest/gtest.h>

#include <climits>
#include <initializer_list>
#include <random>

#include "card/bookkeeping.h"
#include "race_fixture.h"
#include "util/dates.h"

namespace dorb::engine {
namespace {

using card::RACE_CARD;
using testing::JUNE_15_1993;
using testing::start_race;

// The cycles found once for the field are, entry by entry, those each factor's limits give when
// the entry's past races are read from the card: undated races, races dated after today,
// damaged paceline counts and a day not given included.
TEST(FormCycles, OncePerFieldAsEachFactorReadsTheCard) {
    const std::initializer_list<int32_t> histories[] = {
        {},
        {-1, 10, 20, 200},
        {10, 30, 50, 200, 220},
        {50, 10, 20, 30},
        {10, 70, 80, 100},
        {30, -1, 60, -1, 75},
        {-3, 10, 40},
        {5, 40, 80, 250, 260, 270, 300, 320, 600, 700},
    };
    const int32_t damaged_counts[] = {-1, -4, 25};
    for (const int32_t today : {JUNE_15_1993, -1}) {
        SCOPED_TRACE(today);
        start_race(1, 11, 1320, today);
        int32_t j = 0;
        for (const auto& history : histories) {
            ++j;
            int32_t k = 0;
            for (int32_t d : history) RACE_CARD.PL_DATE(j, ++k) = d == -1 ? -1 : JUNE_15_1993 - d;
            RACE_CARD.PACELINE_COUNT(j) = k;
        }
        for (const int32_t count : damaged_counts) {
            ++j;
            for (int32_t k = 1; k <= card::PACELINES; ++k)
                RACE_CARD.PL_DATE(j, k) = JUNE_15_1993 - 20 * k;
            RACE_CARD.PACELINE_COUNT(j) = count;
        }
        FormCycles cycles;
        find_form_cycles(RACE_CARD, cycles);
        for (int32_t e = 1; e <= j; ++e) {
            SCOPED_TRACE(e);
            EXPECT_EQ(cycles.breaks[e - 1],
                      card::races_in_current_cycle(9999, 180, 9999, e, RACE_CARD));
            EXPECT_EQ(cycles.stretches[e - 1],
                      card::races_in_current_cycle(60, 30, 45, e, RACE_CARD));
            EXPECT_EQ(cycles.activity[e - 1],
                      card::races_in_current_cycle(9999, 45, 45, e, RACE_CARD));
        }
        EXPECT_EQ(cycles.activity[j], 0);
    }
}

// The same over many histories: days on either side of each limit (30, 45, 60, 180, 9999),
// undated races, races after today (across the century), out of order, and dates no day number
// is, under todays of either end of the day numbers and none.
TEST(FormCycles, OneScanForAllLimitsAsEachAlone) {
    const int32_t days[] = {-1, -1, 0,  1,   29,  30,  31,   44,   45,    46,
                            59, 60, 61, 179, 180, 181, 9998, 9999, 10000, -5};
    const int32_t odd_dates[] = {-2,        0,        util::FARTHEST_DAYS, util::FARTHEST_DAYS + 1,
                                 INT32_MAX, INT32_MIN};
    const int32_t todays[] = {JUNE_15_1993, JUNE_15_1993,        JUNE_15_1993,           36523, 10,
                              -1,           util::FARTHEST_DAYS, util::FARTHEST_DAYS + 1};
    std::mt19937 random(26);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(days) - 1);
    std::uniform_int_distribution<std::size_t> pick_odd(0, std::size(odd_dates) - 1);
    std::uniform_int_distribution<int32_t> step(0, 70);
    for (int32_t trial = 0; trial < 4000; ++trial) {
        const int32_t today = todays[static_cast<std::size_t>(trial) % std::size(todays)];
        start_race(1, card::ENTRY_SLOTS, 1320, today);
        for (int32_t j = 1; j <= card::ENTRY_SLOTS; ++j) {
            const int32_t count = (trial + j) % (card::PACELINES + 1);
            // Half the histories dated in order, a few weeks apart, with a stray day now and then.
            int32_t back = step(random) % 50;
            for (int32_t k = 1; k <= count; ++k) {
                back += step(random);
                const int32_t stray = step(random);
                const int32_t d = trial % 2 == 0 || stray < 8 ? days[pick(random)] : back;
                RACE_CARD.PL_DATE(j, k) = stray == 0 ? odd_dates[pick_odd(random)]
                                          : d == -1  ? -1
                                                     : today - d;
            }
            RACE_CARD.PACELINE_COUNT(j) = count;
        }
        FormCycles cycles;
        find_form_cycles(RACE_CARD, cycles);
        for (int32_t e = 1; e <= card::ENTRY_SLOTS; ++e) {
            ASSERT_EQ(cycles.breaks[e - 1],
                      card::races_in_current_cycle(9999, 180, 9999, e, RACE_CARD))
                << "trial " << trial << ", entry " << e;
            ASSERT_EQ(cycles.stretches[e - 1],
                      card::races_in_current_cycle(60, 30, 45, e, RACE_CARD))
                << "trial " << trial << ", entry " << e;
            ASSERT_EQ(cycles.activity[e - 1],
                      card::races_in_current_cycle(9999, 45, 45, e, RACE_CARD))
                << "trial " << trial << ", entry " << e;
        }
    }
}

}  // namespace
}  // namespace dorb::engine
