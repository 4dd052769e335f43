#pragma once
// A factor's column ranked over the field as util::rank_in_order ranks it, found by counting for
// each entry the entries ranked ahead of it instead of sorting: a field has at most the entry
// slots, and every factor ranks one column of each field.

#include <cstdint>
#include <span>

#include "card/card_dimensions.h"

namespace dorb::engine {

// util::rank_in_order(direction, card::MISSING_REAL, n, cells): entries 1..n of the column
// replaced by their ranks, 'D' largest first, 'A' smallest first.
void rank_field(char direction, int32_t n, std::span<float, card::ENTRY_SLOTS> cells);

}  // namespace dorb::engine
