#pragma once
// The classes of race a card can hold, by the codes stored in the card and the race file, and
// the family of races each is rated with.

#include <array>
#include <cstddef>
#include <cstdint>

namespace dorb::card {

enum class RaceClass : int32_t {
    maiden = 1,
    claiming = 2,
    allowance = 3,
    handicap = 4,
    futurity_turf = 5,
    derby_turf = 6,
    stakes_turf = 7,
    futurity = 8,
    derby = 9,
    stakes = 10,
};

// The stored code of a class.
constexpr int32_t code_of(RaceClass race_class) {
    return static_cast<int32_t>(race_class);
}

// The futurity, derby and stakes forms, each run on turf or not.
enum class StakesForm { futurity, derby, stakes };

constexpr RaceClass stakes_class(StakesForm form, bool turf) {
    switch (form) {
        case StakesForm::futurity:
            return turf ? RaceClass::futurity_turf : RaceClass::futurity;
        case StakesForm::derby:
            return turf ? RaceClass::derby_turf : RaceClass::derby;
        case StakesForm::stakes:
            break;
    }
    return turf ? RaceClass::stakes_turf : RaceClass::stakes;
}

// Whether a stored code is one of the futurity, derby and stakes forms, and one on turf.
constexpr bool is_stakes_form(int32_t class_code) {
    return class_code >= code_of(RaceClass::futurity_turf) &&
           class_code <= code_of(RaceClass::stakes);
}
constexpr bool is_turf_form(int32_t class_code) {
    return class_code >= code_of(RaceClass::futurity_turf) &&
           class_code <= code_of(RaceClass::stakes_turf);
}

enum class ClassFamily { maiden, claiming, allowance, stakes };
inline constexpr std::size_t CLASS_FAMILIES = 4;

// Handicaps, the futurity, derby and stakes forms, and a class not given are rated as stakes.
constexpr ClassFamily family_of(int32_t class_code) {
    switch (class_code) {
        case code_of(RaceClass::maiden):
            return ClassFamily::maiden;
        case code_of(RaceClass::claiming):
            return ClassFamily::claiming;
        case code_of(RaceClass::allowance):
            return ClassFamily::allowance;
        default:
            return ClassFamily::stakes;
    }
}

// What a rule holds for each family, in the order of ClassFamily.
template <typename T>
using ByFamily = std::array<T, CLASS_FAMILIES>;

template <typename T>
constexpr const T& for_family(const ByFamily<T>& by_family, ClassFamily family) {
    return by_family[static_cast<std::size_t>(family)];
}

}  // namespace dorb::card
