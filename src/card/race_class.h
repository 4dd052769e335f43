#pragma once
// The classes of race a card can hold, by the codes stored in the card and the race file, and
// the family of races each is rated with.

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
constexpr int32_t code_of(RaceClass race_class) { return static_cast<int32_t>(race_class); }

enum class ClassFamily { maiden, claiming, allowance, stakes };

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

}  // namespace dorb::card
