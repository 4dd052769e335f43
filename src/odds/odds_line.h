#pragma once
// The odds line of a race: each running horse's chance of winning from DORB's score and, where
// the race has one, the morning line, in a conditional logit over the field:
//   p_i = exp(b s_i + a ln q_i) / sum_j exp(b s_j + a ln q_j)
// with q_i the morning line's probability 1 / (odds + 1), scaled so that the field's sum is one.
// Nothing here allocates, so the interactive program can use it as it is.

#include <cstdint>
#include <span>

namespace dorb::odds {

// The largest field the odds line and the fit take.
inline constexpr int32_t MAX_FIELD = 64;
// A morning line not known; so is any value that is not a positive finite number of dollars.
inline constexpr double NO_MORNING_LINE = -1.0;

// One fitted line: a the morning line's weight (0 in a line fitted without it), b the score's.
struct FittedLine {
    double a = 0.0;
    double b = 0.0;
    int32_t races = 0;            // the races it was fitted on; 0 for no fit
    double log_likelihood = 0.0;  // of those races' winners under the line
};

// What DORB.odds holds: b fitted alone over every race with a known winner, and a and b fitted
// together over the races with a morning line (races 0 when none had one).
struct OddsModel {
    FittedLine score_only;
    FittedLine with_morning_line;
};

// The morning line's log-probabilities ln q_i of a field, odds to one dollar in. False when a
// horse's morning line is not known: the morning line then counts for none of the race, since
// scaling the known ones alone to a sum of one would overstate each of them.
bool morning_line_log_chances(std::span<const double> odds, std::span<double> log_chances);

// The conditional logit probabilities of a field; log_chances empty leaves the a term out.
// Worked from the largest exponent down, so no score overflows.
void logit_chances(double a, double b, std::span<const double> scores,
                   std::span<const double> log_chances, std::span<double> chances);

// The line a race is priced by: the one with the morning line when the race has a morning line
// and the model was fitted with one, else the score's alone.
const FittedLine& line_for_race(const OddsModel& model, bool race_has_morning_line);

// The chances a race is priced by: line_for_race's, the race having a morning line when
// log_chances is not empty.
void priced_chances(const OddsModel& model, std::span<const double> scores,
                    std::span<const double> log_chances, std::span<double> chances);

// Each horse's chance of winning, in the order of scores and morning_lines (odds to one
// dollar, NO_MORNING_LINE where not known; may be empty). False, and chances untouched, for an
// empty field, one larger than MAX_FIELD, spans of other lengths, or a model without a fit.
bool win_chances(const OddsModel& model, std::span<const double> scores,
                 std::span<const double> morning_lines, std::span<double> chances);

// The fair odds of a chance, to one dollar: (1 - p) / p.
double fair_odds(double chance);

// Odds offered (to one dollar) longer than the chance's fair odds: an overlay, a bet that pays
// more than the line says the chance is worth.
bool is_overlay(double offered, double chance);

}  // namespace dorb::odds
