#pragma once
// A column of the field ranked as util::rank_in_order ranks it, or its rows put in the order
// util::order_of gives, found by counting for each entry the entries ranked ahead of it instead
// of sorting: a field has at most the entry slots, every factor ranks one column of each field
// and a prediction lists the field in the order of its scores.

#include <cstdint>
#include <span>

#include "card/card_dimensions.h"

namespace dorb::engine {

// util::rank_in_order(direction, card::MISSING_REAL, n, cells): entries 1..n of the column
// replaced by their ranks, 'D' largest first, 'A' smallest first.
void rank_field(char direction, int32_t n, std::span<float, card::ENTRY_SLOTS> cells);
// util::order_of(direction, n, keys, rows): rows[i] the 0-based entry listed i + 1-th.
void order_field(char direction, int32_t n, std::span<const float, card::ENTRY_SLOTS> keys,
                 std::span<int32_t, card::ENTRY_SLOTS> rows);

}  // namespace dorb::engine
