#include "engine/field_ratings.h"

#include <array>

#include "engine/card_reading.h"

namespace dorb::engine {
namespace {

using card::MISSING_REAL;

constexpr float BASE_SCORE = 300.0f;

// The missing mark passes through unscaled, since a multiplied one would no longer compare equal
// to MISSING_REAL.
float shown(float value, float scale) {
    return value == MISSING_REAL ? MISSING_REAL : value * scale;
}

}  // namespace

void rate_field(const card::RaceCard& card, FieldRatings& ratings) {
    ratings.entries = race_entries(card);
    ratings.entry_ratings.fill(EntryRating{});
    FormCycles cycles;  // found once for the factors that read them
    find_form_cycles(card, cycles);
    for (std::size_t f = 0; f < FACTOR_COUNT; ++f)
        FACTORS[f].rate(card, cycles, ratings.factors[f]);

    const card::ClassFamily family = card::family_of(card.TODAY_CLASS);
    std::array<float, FACTOR_COUNT> weights;  // the family's, found once for the field
    for (std::size_t f = 0; f < FACTOR_COUNT; ++f)
        weights[f] = card::for_family(FACTORS[f].weights, family);
    for (int32_t j = 1; j <= ratings.entries; ++j) {
        EntryRating& r = ratings.entry_ratings[j - 1];
        r.speed = shown(ratings.factor(SPEED_FACTOR).value_of(j), 1000.0f);
        r.class_value = shown(ratings.factor(CLASS_FACTOR).value_of(j), 1000.0f);
        r.proven_class = shown(ratings.factor(PROVEN_CLASS_FACTOR).value_of(j), 1.0f);
        r.on_board = shown(ratings.factor(ON_BOARD_FACTOR).value_of(j), 100.0f);
        // Single precision, added left to right in the order of the rows, then the base.
        float sum = 0.0f;
        for (std::size_t f = 0; f < FACTOR_COUNT; ++f)
            sum = sum + ratings.factor(f).term_of(j) * weights[f];
        r.score = sum + BASE_SCORE;
    }
}

}  // namespace dorb::engine
