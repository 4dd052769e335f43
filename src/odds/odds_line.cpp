/*
 * Works out chances of winning and picks which fitted line gives them. win_chances checks its
 * input, turns the odds into log-probabilities and passes them to priced_chances, which chooses
 * the line and calls logit_chances. An empty log_chances span means throughout that the race has
 * no morning line. logit_chances and priced_chances check no lengths, so a direct caller must pass
 * spans that match.
 */
#include "odds/odds_line.h"

#include <array>
#include <cmath>

namespace dorb::odds {

namespace {

bool known(double odds) {
    return std::isfinite(odds) && odds > 0.0;
}

}  // namespace

bool morning_line_log_chances(std::span<const double> odds, std::span<double> log_chances) {
    if (odds.empty() || odds.size() != log_chances.size()) return false;
    double total = 0.0;
    for (double o : odds) {
        if (!known(o)) return false;
        total += 1.0 / (o + 1.0);
    }
    // Subtracting the log of the total scales the field to one. Odds of 1 and 3 give 1/2 and 1/4,
    // a total of 0.75, and so chances of 2/3 and 1/3.
    const double log_total = std::log(total);
    for (std::size_t i = 0; i < odds.size(); ++i)
        log_chances[i] = -std::log(odds[i] + 1.0) - log_total;
    return true;
}

void logit_chances(double a, double b, std::span<const double> scores,
                   std::span<const double> log_chances, std::span<double> chances) {
    const bool with_morning_line = !log_chances.empty();
    double largest = -INFINITY;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        chances[i] = b * scores[i] + (with_morning_line ? a * log_chances[i] : 0.0);
        if (chances[i] > largest) largest = chances[i];
    }
    double total = 0.0;
    for (std::size_t i = 0; i < scores.size(); ++i) {
        // The largest exponent becomes 0 and its term 1, so total is at least 1 for finite input.
        // Exponents of 1000 and 999 become 1 and 0.368, giving 0.731 and 0.269.
        chances[i] = std::exp(chances[i] - largest);
        total += chances[i];
    }
    for (std::size_t i = 0; i < scores.size(); ++i) chances[i] /= total;
}

// Returns a reference into model, not a copy; price_field compares its address to learn which line
// was chosen.
const FittedLine& line_for_race(const OddsModel& model, bool race_has_morning_line) {
    return race_has_morning_line && model.with_morning_line.races > 0 ? model.with_morning_line
                                                                      : model.score_only;
}

void priced_chances(const OddsModel& model, std::span<const double> scores,
                    std::span<const double> log_chances, std::span<double> chances) {
    const FittedLine& line = line_for_race(model, !log_chances.empty());
    // The score's own line has a = 0, which leaves the morning line out.
    logit_chances(line.a, line.b, scores, log_chances, chances);
}

bool win_chances(const OddsModel& model, std::span<const double> scores,
                 std::span<const double> morning_lines, std::span<double> chances) {
    const std::size_t n = scores.size();
    if (n == 0 || n > MAX_FIELD || chances.size() != n || model.score_only.races <= 0 ||
        (!morning_lines.empty() && morning_lines.size() != n))
        return false;
    std::array<double, MAX_FIELD> log_chances{};
    const std::span<double> known_chances(log_chances.data(), n);
    const bool has_morning_line = morning_line_log_chances(morning_lines, known_chances);
    priced_chances(
        model, scores,
        has_morning_line ? std::span<const double>(known_chances) : std::span<const double>(),
        chances);
    return true;
}

double fair_odds(double chance) {
    return (1.0 - chance) / chance;
}

bool is_overlay(double offered, double chance) {
    return offered > fair_odds(chance);
}

}  // namespace dorb::odds
