// The count of races whose starters have enough form to rate.

#include "backtest/past_race_share.h"

#include <gtest/gtest.h>

#include <vector>

#include "card/race_card.h"

namespace dorb::backtest {
namespace {

using card::RACE_CARD;

// Each slot: its past races, or -1 for a horse that did not start.
void card_of(const std::vector<int32_t>& slots) {
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);
    RACE_CARD.ENTRY_COUNT = static_cast<int32_t>(slots.size());
    for (int32_t slot = 1; slot <= RACE_CARD.ENTRY_COUNT; ++slot) {
        const int32_t past = slots[static_cast<std::size_t>(slot - 1)];
        RACE_CARD.set_scratched(slot, past < 0);
        RACE_CARD.PACELINE_COUNT(slot) = past < 0 ? 0 : past;
    }
}

TEST(PastRaceShare, AtLeastHalfTheStartersWithAPastRace) {
    struct Case {
        std::vector<int32_t> slots;
        bool half;
    };
    const std::vector<Case> cases = {
        {{1, 0}, true},
        {{3, 0, 0}, false},
        {{2, 1, 0, 0}, true},
        // A horse that did not start is not counted.
        {{1, -1, -1, 0}, true},
        {{0, -1}, false},
        {{0, 0, 0}, false},
        {{}, false},
    };
    for (const Case& c : cases) {
        card_of(c.slots);
        EXPECT_EQ(half_the_starters_have_past_races(), c.half) << ::testing::PrintToString(c.slots);
    }
}

}  // namespace
}  // namespace dorb::backtest
