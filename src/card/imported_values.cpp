/*
 * Turns the numbers, letters and words read for a race into the card's codes and units. No
 * function keeps state between calls; they share the ranges and the code tables the editors use.
 * MISSING stands for a value the card cannot hold, except that money and lengths above their top
 * are cut to it and reported through held. Wide numbers are checked in 64 bits before they are
 * narrowed to 32.
 */
#include "card/imported_values.h"

#include <algorithm>
#include <cstdlib>

#include "card/labels.h"

namespace dorb::card {

namespace {

constexpr int64_t STANDARD_DISTANCE_REACH = 50;
// The binary search in standard_distance needs ascending codes; a table edited out of order fails
// to build.
static_assert(std::is_sorted(DISTANCE_TABLE.codes.begin(), DISTANCE_TABLE.codes.end()));
constexpr int64_t OLDEST_RIDGLING_COLT = 4;
// 9:59.4, the longest time the time field holds.
constexpr int64_t LONGEST_TIME =
    9 * HUNDREDTHS_PER_MINUTE + 59 * HUNDREDTHS_PER_SECOND + 4 * HUNDREDTHS_PER_FIFTH;
constexpr int64_t THOUSANDTHS_PER_HUNDREDTH = 10;
// Thousandths of a length.
constexpr int64_t NOSE_BELOW = 100;
constexpr int64_t HEAD_BELOW = 200;
constexpr int64_t NECK_BELOW = 300;
constexpr int64_t FARTHEST_BEHIND = MAX_WHOLE_LENGTHS + 3 * HUNDREDTHS_PER_QUARTER;

char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool contains_ignoring_case(std::string_view text, std::string_view word) {
    // The sum, unlike text.size() - word.size(), cannot wrap round when the word is longer than
    // the text.
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < word.size() && upper(text[at + i]) == upper(word[i])) ++i;
        if (i == word.size()) return true;
    }
    return false;
}

bool equal_ignoring_case(std::string_view a, std::string_view b) {
    return a.size() == b.size() && contains_ignoring_case(a, b);
}

StakesForm stakes_form(std::string_view race_name) {
    if (contains_ignoring_case(race_name, "Derby") || contains_ignoring_case(race_name, "Dby"))
        return StakesForm::derby;
    if (race_name.find("Fut") != std::string_view::npos) return StakesForm::futurity;
    return StakesForm::stakes;
}

}  // namespace

int32_t standard_distance(int64_t yards) {
    yards = std::llabs(yards);
    int32_t nearest = MISSING;
    // One past the reach, so that a gap of exactly 50 still counts.
    int64_t nearest_gap = STANDARD_DISTANCE_REACH + 1;
    // The codes ascend: only the few within reach are looked at, the shorter first.
    const auto& codes = DISTANCE_TABLE.codes;
    for (auto standard =
             std::lower_bound(codes.begin(), codes.end(), yards - STANDARD_DISTANCE_REACH,
                              [](int32_t code, int64_t least) { return code < least; });
         standard != codes.end() && *standard - yards <= STANDARD_DISTANCE_REACH; ++standard) {
        const int64_t gap = std::llabs(yards - *standard);
        // Strictly less keeps the shorter on a tie: 1850 yards meets 1800 (gap 50), 1830 (20) and
        // 1870 (20), and stays with 1830.
        if (gap < nearest_gap) {
            nearest = *standard;
            nearest_gap = gap;
        }
    }
    return nearest;
}

int32_t class_code_of(RaceKind kind, std::string_view race_name, bool turf) {
    switch (kind) {
        case RaceKind::maiden_special_weight:
        case RaceKind::maiden_claiming:
            return code_of(RaceClass::maiden);
        case RaceKind::claiming:
            return code_of(RaceClass::claiming);
        case RaceKind::allowance:
            return code_of(RaceClass::allowance);
        case RaceKind::handicap:
            return code_of(RaceClass::handicap);
        case RaceKind::stakes:
            return code_of(stakes_class(stakes_form(race_name), turf));
        case RaceKind::other:
            break;
    }
    return MISSING;
}

bool priced_by_claim(RaceKind kind) {
    return kind == RaceKind::maiden_claiming || kind == RaceKind::claiming;
}

int32_t held_money(int64_t dollars, int64_t largest, bool& held) {
    held = dollars > largest;
    if (dollars < 0) return MISSING;
    // The cut comes before the cast, so a sum too large for 32 bits never reaches it.
    return static_cast<int32_t>(held ? largest : dollars);
}

int32_t sex_code(char letter, int32_t age) {
    letter = upper(letter);
    // A ridgling is a colt while young, a horse when older.
    if (letter == 'R') {
        // Tested before the comparison, which would otherwise give an unknown age a sex.
        if (age == MISSING) return MISSING;
        return age <= OLDEST_RIDGLING_COLT ? 2 : 1;
    }
    // In the order of the codes in SEX_TABLE: G is found at 2 and becomes 3.
    constexpr std::string_view SEXES = "HCGMF";
    const std::size_t at = SEXES.find(letter);
    return at == std::string_view::npos ? MISSING : static_cast<int32_t>(at) + 1;
}

int32_t track_condition(std::string_view code) {
    // 0 is a real code here (Off), so an empty text must leave before the comparisons.
    if (code.empty()) return MISSING;
    return equal_ignoring_case(code, "FT") || equal_ignoring_case(code, "FM") ||
                   equal_ignoring_case(code, "TF")
               ? 1
               : 0;
}

int32_t call_position(int64_t position) {
    return position >= 1 && position <= LAST_CALL ? static_cast<int32_t>(position) : MISSING;
}

int32_t lengths_behind(int64_t thousandths, bool& held) {
    held = false;
    if (thousandths < NOSE_BELOW) return SHORT_MARGIN_VALUES[MARGIN_NOSE];
    if (thousandths < HEAD_BELOW) return SHORT_MARGIN_VALUES[MARGIN_HEAD];
    if (thousandths < NECK_BELOW) return SHORT_MARGIN_VALUES[MARGIN_NECK];
    const int64_t quarter = HUNDREDTHS_PER_QUARTER * THOUSANDTHS_PER_HUNDREDTH;
    // Adding half a quarter first rounds to the nearest, halves upward: 1130 gives 1255 / 250 = 5
    // quarters, or 125 hundredths.
    const int64_t rounded = (thousandths + quarter / 2) / quarter * HUNDREDTHS_PER_QUARTER;
    // From 99875 thousandths on, rounding gives 10000 or more, above the 9975 the card holds.
    held = rounded > FARTHEST_BEHIND;
    return static_cast<int32_t>(held ? FARTHEST_BEHIND : rounded);
}

int32_t time_in_fifths(int64_t thousandths) {
    if (thousandths <= 0) return MISSING;
    const int64_t fifth = HUNDREDTHS_PER_FIFTH * THOUSANDTHS_PER_HUNDREDTH;
    // 72310 gives 72410 / 200 = 362 fifths, or 7240 hundredths, which is 1:12.2. A time too long
    // becomes MISSING; it is not held at the longest.
    const int64_t rounded = (thousandths + fifth / 2) / fifth * HUNDREDTHS_PER_FIFTH;
    // Under a tenth rounds to no time at all.
    return rounded > 0 && rounded <= LONGEST_TIME ? static_cast<int32_t>(rounded) : MISSING;
}

int32_t speed_index(int64_t value) {
    return value >= 1 && value <= LARGEST_SPEED_INDEX ? static_cast<int32_t>(value) : MISSING;
}

}  // namespace dorb::card
