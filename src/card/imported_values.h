#pragma once
// How a value read from an outside file (a past-performance card, a result chart) becomes a
// race-card value, within the range the screens' editors allow: the rules both readers share,
// so that a race imported from a card and one made from a chart read alike.

#include <cstdint>
#include <string_view>

#include "card/race_card.h"
#include "card/race_class.h"
#include "card/race_file_schema.h"

namespace dorb::card {

// Ranges of the card's fields, as the race file's table declares them for the editors too.
inline constexpr int64_t LARGEST_PRICE = schema::legal_of(FieldId::TODAY_PRICE).highest;  // dollars
inline constexpr int64_t LARGEST_EARNINGS = schema::legal_of(FieldId::RECORD_EARNINGS).highest;
inline constexpr int64_t LIGHTEST = schema::legal_of(FieldId::TODAY_WEIGHT).lowest;  // pounds
inline constexpr int64_t HEAVIEST = schema::legal_of(FieldId::TODAY_WEIGHT).highest;
inline constexpr int64_t YOUNGEST = schema::legal_of(FieldId::ENTRY_AGE).lowest;
inline constexpr int64_t OLDEST = schema::legal_of(FieldId::ENTRY_AGE).highest;
inline constexpr int64_t LAST_CALL = schema::legal_of(FieldId::PL_FINISH_CALL).highest;
inline constexpr int64_t LARGEST_SPEED_INDEX = schema::legal_of(FieldId::PL_SPEED_INDEX).highest;

// AGE_GROUP codes.
inline constexpr int32_t AGE_TWO = 1;
inline constexpr int32_t AGE_THREE = 2;
inline constexpr int32_t AGE_THREE_UP = 3;
inline constexpr int32_t AGE_FOUR_UP = 4;

// The standard distance nearest to the yards (the shorter on a tie) when it lies within 50
// yards of them; MISSING otherwise. A negative distance is an "about" one: its size counts.
int32_t standard_distance(int64_t yards);

// The kinds of race the classes come from, whatever the file calls them.
enum class RaceKind {
    maiden_special_weight,
    maiden_claiming,
    claiming,
    allowance,
    handicap,
    stakes,
    other,  // no class; priced by the purse
};
// The class code of the kind, MISSING for other. A stakes race's name (or classification text)
// decides its form: "Derby" or "Dby" (any case) a derby, "Fut" a futurity, else stakes; on turf
// the turf form.
int32_t class_code_of(RaceKind kind, std::string_view race_name, bool turf);
// The kinds whose price is the claiming price; the others' is the purse.
bool priced_by_claim(RaceKind kind);

// Dollars as a price, purse or earnings of at most largest: above it held there, so that a rich
// race still ranks as the richest (held says so); MISSING below 0.
int32_t held_money(int64_t dollars, int64_t largest, bool& held);

// The sex code of a letter (any case): H, C, G, M, F as themselves; a ridgling (R) a colt at 4
// or younger, a horse when older. MISSING for another letter and a ridgling of unknown age.
int32_t sex_code(char letter, int32_t age);

// Fst for FT, FM and TF (any case), Off for any other code given; MISSING when none is.
int32_t track_condition(std::string_view code);

// A running position (break, stretch or finish call) the card holds: 1 to 20, else MISSING.
int32_t call_position(int64_t position);

// The card's lengths behind the winner from thousandths of a length above 0: below 0.1 a nose,
// below 0.2 a head, below 0.3 a neck, otherwise the nearest quarter length, held at 99 3/4
// (held says so).
int32_t lengths_behind(int64_t thousandths, bool& held);

// A final time in thousandths of a second as the card's hundredths, rounded to the nearest fifth
// (the unit the time field holds); MISSING when that is not within 0:00.2 to 9:59.4.
int32_t time_in_fifths(int64_t thousandths);

// A speed index the card holds: 1 to 999, else MISSING.
int32_t speed_index(int64_t value);

}  // namespace dorb::card
