#pragma once
// The factors of the score, one row each: the factor, how it rates a field, and its weight in
// each family of races. The score adds the weighed terms in the order of the rows; a new factor
// is a file of its own and a row here.

#include <array>
#include <string_view>

#include "card/race_class.h"
#include "engine/activity_rating.h"
#include "engine/break_rating.h"
#include "engine/class_ratings.h"
#include "engine/experience_rating.h"
#include "engine/factor_values.h"
#include "engine/on_board_rating.h"
#include "engine/proven_class_ratings.h"
#include "engine/speed_rating.h"
#include "engine/stretch_rating.h"

namespace dorb::engine {

struct FactorRow {
    std::string_view name;
    RateFactor rate;
    card::ByFamily<float> weights;  // maiden, claiming, allowance, stakes
};

inline constexpr std::array FACTORS{
    FactorRow{"speed", SPEED_RATING, {60.99f, 60.99f, 60.99f, 60.99f}},
    FactorRow{"class", class_rating, {22.65f, 28.16f, 47.86f, 55.01f}},
    FactorRow{"proven class", proven_class_rating, {37.54f, 17.49f, 34.45f, 66.66f}},
    FactorRow{"on board", ON_BOARD_RATING, {0.0f, 38.34f, 99.05f, 42.99f}},
    FactorRow{"break", BREAK_RATING, {-29.05f, -29.05f, -29.05f, -29.05f}},
    FactorRow{"stretch", STRETCH_RATING, {-6.86f, -6.86f, -6.86f, -6.86f}},
    FactorRow{"experience", EXPERIENCE_RATING, {29.77f, 29.77f, 29.77f, 29.77f}},
    FactorRow{"activity", ACTIVITY_RATING, {11.69f, 11.69f, 11.69f, 11.69f}},
};
inline constexpr std::size_t FACTOR_COUNT = FACTORS.size();

// Rows of the factors whose values are shown.
enum FactorIndex : std::size_t {
    SPEED_FACTOR = 0,
    CLASS_FACTOR = 1,
    PROVEN_CLASS_FACTOR = 2,
    ON_BOARD_FACTOR = 3,
};
static_assert(FACTORS[SPEED_FACTOR].rate == SPEED_RATING &&
              FACTORS[CLASS_FACTOR].rate == class_rating &&
              FACTORS[PROVEN_CLASS_FACTOR].rate == proven_class_rating &&
              FACTORS[ON_BOARD_FACTOR].rate == ON_BOARD_RATING);

}  // namespace dorb::engine
