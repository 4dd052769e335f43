#pragma once
// A field of three priced by hand, for the odds page and the rows of dorb-predict --csv.
//
// Scores 100, 50 and 0 in predicted order and b = ln 3 / 50 weigh the horses 9 : 3 : 1 by the
// score alone. Morning lines of 1.50, 3.00 and 3.00 are chances of 0.4, 0.25 and 0.25, scaled
// to a sum of one 4 : 2.5 : 2.5 (over 9); with a = 1 both together weigh them 36 : 7.5 : 2.5.
//   score alone:   9/13 = 0.6923, fair 4/9 = 0.44;  3/13 = 0.2308, 3.33;   1/13 = 0.0769, 12.00
//   both:         36/46 = 0.7826, fair 0.28;      7.5/46 = 0.1630, 5.13; 2.5/46 = 0.0543, 17.40
// Only the first horse's morning line is longer than its fair odds.

#include <array>
#include <string_view>

#include "odds/odds_line.h"
#include "predict/field_odds.h"

namespace dorb::predict::testing {

inline constexpr double LN_3_OVER_50 = 0.021972245773362195;
inline constexpr std::array<int32_t, 3> HAND_SCORES = {100, 50, 0};
inline constexpr std::array<double, 3> HAND_MORNING_LINES = {1.5, 3.0, 3.0};

// DORB.odds of the line above: 120 races fitted, 100 of them with a morning line.
inline constexpr std::string_view HAND_MODEL_FILE =
    "DORB odds 1\n"
    "races 120\n"
    "b 0.021972245773362195\n"
    "log_likelihood -100\n"
    "morning_line_races 100\n"
    "morning_line_a 1\n"
    "morning_line_b 0.021972245773362195\n"
    "morning_line_log_likelihood -90\n";

inline odds::OddsModel hand_model() {
    odds::OddsModel model;
    model.score_only = {0.0, LN_3_OVER_50, 120, -100.0};
    model.with_morning_line = {1.0, LN_3_OVER_50, 100, -90.0};
    return model;
}

// The field's first three horses given the scores and morning lines, their posts kept.
inline void give_hand_figures(FieldOdds& field,
                              const std::array<double, 3>& morning_lines = HAND_MORNING_LINES) {
    field.count = 3;
    for (std::size_t k = 0; k < 3; ++k) {
        field.horses[k].score = HAND_SCORES[k];
        field.horses[k].morning_line = morning_lines[k];
    }
}

}  // namespace dorb::predict::testing
