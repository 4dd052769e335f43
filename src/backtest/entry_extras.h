#pragma once
// The entry values a backtest reads beside the rating columns: the final odds from the chart,
// the jockey and the trainer. They are read from the race file's columns for them once the
// race file holds them; until then each is not known.

#include <cstdint>
#include <string>

#include "card/race_card.h"

namespace dorb::backtest {

// Odds to one dollar in hundredths (250 for 5-2); card::MISSING when not known.
inline int32_t final_odds(const card::RaceCard& /*card*/, int32_t /*slot*/) {
    return card::MISSING;
}
// "Last, First M" as the file holds it; empty when not known.
inline std::string jockey(const card::RaceCard& /*card*/, int32_t /*slot*/) {
    return {};
}
inline std::string trainer(const card::RaceCard& /*card*/, int32_t /*slot*/) {
    return {};
}

}  // namespace dorb::backtest
