/*
 * Grades a finish in three stages: the race class picks a scale, the price picks a level from 1 to
 * 12 on it, and the level together with the finishing position gives the points. The class group
 * belongs to the scale, so it can be found without a price or a finish. Nothing is kept between
 * calls.
 */
#include "engine/merit_points.h"

#include <array>
#include <span>

#include "card/race_card.h"
#include "card/race_class.h"

namespace dorb::engine {
namespace {

struct PriceStep {
    int32_t from_price;
    int32_t level;
};

struct ClassScale {
    int32_t group;
    int32_t base_level;  // below the lowest step, and when the price is not given
    std::span<const PriceStep> steps;
};

// Steps run from the highest price down because level_of takes the first one the price reaches; in
// ascending order a high price would stop at the lowest step.
constexpr std::array<PriceStep, 4> CLAIMING_STEPS{{{7500, 5}, {4000, 4}, {2500, 3}, {1000, 2}}};
constexpr std::array<PriceStep, 7> ALLOWANCE_STEPS{
    {{100000, 12}, {50000, 11}, {25000, 10}, {10000, 9}, {3500, 8}, {2000, 7}, {1000, 6}}};
constexpr std::array<PriceStep, 6> HANDICAP_STEPS{
    {{100000, 12}, {50000, 11}, {25000, 10}, {10000, 9}, {3500, 8}, {2000, 7}}};
constexpr std::array<PriceStep, 3> FIRST_STAKES_STEPS{{{50000, 8}, {25000, 7}, {10000, 6}}};
constexpr std::array<PriceStep, 5> SECOND_STAKES_STEPS{
    {{100000, 12}, {50000, 11}, {25000, 10}, {10000, 9}, {3500, 8}}};

ClassScale scale_of(int32_t race_class) {
    using card::code_of;
    using card::RaceClass;
    switch (race_class) {
        case code_of(RaceClass::claiming):
            return {2, 1, CLAIMING_STEPS};
        case code_of(RaceClass::allowance):
            return {3, 5, ALLOWANCE_STEPS};
        case code_of(RaceClass::handicap):
            return {4, 6, HANDICAP_STEPS};
        default:
            break;
    }
    // Tested before the stakes form, so a class that both tests accept gets group 3, as allowance
    // does, and not 5.
    if (card::is_turf_form(race_class)) return {3, 5, FIRST_STAKES_STEPS};
    if (card::is_stakes_form(race_class)) return {5, 7, SECOND_STAKES_STEPS};
    return {1, 1, {}};  // maiden, and any code the card does not know
}

int32_t level_of(const ClassScale& scale, int32_t price) {
    if (price == card::MISSING) return scale.base_level;
    // A claiming price of 3000 misses 7500 and 4000 but reaches 2500, giving level 3; a price of
    // 900 reaches no step and gets the base level 1.
    for (const PriceStep& step : scale.steps)
        if (price >= step.from_price) return step.level;
    return scale.base_level;
}

// Points never rise with a worse position f and end at 0: level 5 gives 7, 5, 4, 3, 2, 1 and then
// nothing.
int32_t points_for(int32_t level, int32_t f) {
    if (f < 1) return 0;
    switch (level) {
        case 1:
            return f <= 2 ? 5 - 2 * f : 0;
        case 2:
            return f == 1 ? 4 : f <= 3 ? 7 - 2 * f : 0;
        case 3:
            return f <= 2 ? 7 - 2 * f : f <= 4 ? 5 - f : 0;
        case 4:
            return f <= 2 ? 8 - 2 * f : f <= 5 ? 6 - f : 0;
        case 5:
            return f <= 2 ? 9 - 2 * f : f <= 6 ? 7 - f : 0;
        case 6:
            return f <= 3 ? 10 - 2 * f : f <= 6 ? 7 - f : 0;
        case 7:
            return f <= 5 ? 12 - 2 * f : f == 6 ? 1 : 0;
        case 8:
            return f <= 6 ? 14 - 2 * f : f == 7 ? 1 : 0;
        case 9:
            return f <= 12 ? 15 - f : 0;
        case 10:
            return f <= 12 ? 17 - f : 0;
        case 11:
            return f <= 12 ? 20 - f : 0;
        default:
            return f <= 12 ? 21 - f : 0;
    }
}

}  // namespace

int32_t class_group_of(int32_t race_class) {
    return scale_of(race_class).group;
}

int32_t MERIT_POINTS(int32_t& group, int32_t finish, int32_t price, int32_t race_class) {
    const ClassScale scale = scale_of(race_class);
    // Set before the finish is tested, so the caller receives the group even when the finish is
    // missing.
    group = scale.group;
    if (finish == card::MISSING) return 0;
    return points_for(level_of(scale, price), finish);
}

}  // namespace dorb::engine
