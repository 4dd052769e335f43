#include "engine/factor_table.h"

#include "engine/activity_rating.h"
#include "engine/break_rating.h"
#include "engine/class_ratings.h"
#include "engine/experience_rating.h"
#include "engine/on_board_rating.h"
#include "engine/proven_class_ratings.h"
#include "engine/speed_rating.h"
#include "engine/stretch_rating.h"

namespace dorb::engine {

// Weights: maiden, claiming, allowance, stakes.
const std::array<FactorRow, FACTOR_COUNT> FACTORS{{
    {"speed", SPEED_RATING, {60.99f, 60.99f, 60.99f, 60.99f}},
    {"class", CLASS_RATING, {22.65f, 28.16f, 47.86f, 55.01f}},
    {"proven class", PROVEN_CLASS_RATING, {37.54f, 17.49f, 34.45f, 66.66f}},
    {"on board", ON_BOARD_RATING, {0.0f, 38.34f, 99.05f, 42.99f}},
    {"break", BREAK_RATING, {-29.05f, -29.05f, -29.05f, -29.05f}},
    {"stretch", STRETCH_RATING, {-6.86f, -6.86f, -6.86f, -6.86f}},
    {"experience", EXPERIENCE_RATING, {29.77f, 29.77f, 29.77f, 29.77f}},
    {"activity", ACTIVITY_RATING, {11.69f, 11.69f, 11.69f, 11.69f}},
}};

}  // namespace dorb::engine
