#pragma once
// The factors of the score, one row each: the factor, how it rates a field, and its weight in
// each family of races. The score adds the weighed terms in the order of the rows.

#include <array>
#include <string_view>

#include "card/race_class.h"
#include "engine/factor_values.h"

namespace dorb::engine {

struct FactorRow {
    std::string_view name;
    RateFactor rate;
    card::ByFamily<float> weights;  // maiden, claiming, allowance, stakes
};

// Rows of the factors whose values are shown.
enum FactorIndex : std::size_t {
    SPEED_FACTOR = 0,
    CLASS_FACTOR = 1,
    PROVEN_CLASS_FACTOR = 2,
    ON_BOARD_FACTOR = 3,
};

inline constexpr std::size_t FACTOR_COUNT = 8;
extern const std::array<FactorRow, FACTOR_COUNT> FACTORS;

}  // namespace dorb::engine
