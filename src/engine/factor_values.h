#pragma once
// What one factor makes of a field: per entry its own value, its rank where it keeps one, and
// the term it adds to the score before weighing.

#include <array>
#include <cstdint>

#include "card/race_card.h"
#include "engine/form_cycles.h"

namespace dorb::engine {

struct FactorValues {
    std::array<float, card::ENTRY_SLOTS> value{};  // MISSING_REAL where the entry has none
    std::array<float, card::ENTRY_SLOTS> rank{};   // 0 where the factor keeps no rank
    std::array<float, card::ENTRY_SLOTS> term{};

    // Entry j (1-based) of the field.
    float value_of(int32_t entry) const { return value[entry - 1]; }
    float rank_of(int32_t entry) const { return rank[entry - 1]; }
    float term_of(int32_t entry) const { return term[entry - 1]; }
};

// Rates every entry of the field on the card, entries 1..ENTRY_COUNT, given their form cycles.
using RateFactor = void (*)(const card::RaceCard& card, const FormCycles& cycles,
                            FactorValues& values);

}  // namespace dorb::engine
