#pragma once
// A starter's final odds, jockey and trainer as the chart gives them, for the race file's entry.

#include <cstdint>
#include <string_view>

namespace dorb::results {

// Each fills its entry column of the card's slot once the race file has one; until then the
// chart's value is not kept.
void record_final_odds(int32_t slot, int64_t odds_cents);
void record_jockey(int32_t slot, std::string_view name);
void record_trainer(int32_t slot, std::string_view name);

}  // namespace dorb::results
