#pragma once
// The ratings of a whole field, as a value: every factor's answer, and per entry the four shown
// values and the score. Rating is a function of the card alone: the engine keeps nothing from
// one field to the next, so fields can be rated in any order, and entries read in any order.

#include <array>
#include <cstdint>

#include "card/race_card.h"
#include "engine/factor_table.h"
#include "engine/factor_values.h"

namespace dorb::engine {

// The shown values are MISSING_REAL where the factor has none.
struct EntryRating {
    float speed = 0.0f;         // speed ratio x 1000
    float class_value = 0.0f;   // dollars per weighted finish
    float proven_class = 0.0f;  // the proven flag
    float on_board = 0.0f;      // on-board rating x 100
    float score = 0.0f;         // the weighed terms plus 300
};

struct FieldRatings {
    int32_t entries = 0;                               // ENTRY_COUNT, kept within the slots
    std::array<FactorValues, FACTOR_COUNT> factors{};  // in the rows of FACTORS
    std::array<EntryRating, card::ENTRY_SLOTS> entry_ratings{};

    // Entry j (1-based) of the field.
    const EntryRating& entry(int32_t j) const { return entry_ratings[j - 1]; }
    const FactorValues& factor(std::size_t row) const { return factors[row]; }
};

// Rates entries 1..ENTRY_COUNT of the card; the card is only read.
void rate_field(const card::RaceCard& card, FieldRatings& ratings);

}  // namespace dorb::engine
