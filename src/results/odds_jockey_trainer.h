#pragma once
// A starter's final odds, jockey and trainer as the chart gives them, into the race file's entry.

#include <cstdint>
#include <string_view>

namespace dorb::results {

// The final odds (to one dollar, in cents) of the card's slot; odds the race file cannot hold
// are kept as not known.
void record_final_odds(int32_t slot, int64_t odds_cents);
// The names, in the card's form already, of the horse at the post; a name the chart does not
// give leaves the one the file holds.
void record_jockey(int32_t post, std::string_view name);
void record_trainer(int32_t post, std::string_view name);

}  // namespace dorb::results
