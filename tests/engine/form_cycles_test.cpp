#include "engine/form_cycles.h"

#include <gtest/gtest.h>

#include <initializer_list>

#include "card/bookkeeping.h"
#include "race_fixture.h"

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

}  // namespace
}  // namespace dorb::engine
