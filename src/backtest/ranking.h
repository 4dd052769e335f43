#pragma once
// The predicted order of the race on the card: the one step of a backtest that knows how a race
// is predicted.

#include <array>
#include <cstdint>

#include "card/race_card.h"

namespace dorb::backtest {

struct RankedEntry {
    int32_t post = 0;
    int32_t score = 0;  // the prediction's score, rounded as listed
};

struct Ranking {
    std::array<RankedEntry, card::ENTRY_SLOTS> entries{};  // best first
    int32_t count = 0;
};

// Predicts the card as laid out by post position, the scratched entries left out, exactly as
// dorb-predict predicts it, and gives the running entries in predicted order.
void rank_race(Ranking& ranking);

}  // namespace dorb::backtest
