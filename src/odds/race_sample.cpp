/*
 * Keeps the horses of all races end to end in three parallel vectors, with first_horse_ marking
 * where each race begins. race(r) hands out spans into those vectors, so they hold only until the
 * next add_race or clear.
 */
#include "odds/race_sample.h"

#include <array>

#include "odds/odds_line.h"

namespace dorb::odds {

bool RaceSample::add_race(std::span<const double> scores, std::span<const double> morning_lines,
                          std::span<const bool> won) {
    const std::size_t n = scores.size();
    if (n < 2 || n > MAX_FIELD || won.size() != n ||
        (!morning_lines.empty() && morning_lines.size() != n))
        return false;
    int32_t winners = 0;
    for (bool w : won) winners += w ? 1 : 0;
    if (winners == 0) return false;
    std::array<double, MAX_FIELD> log_chances{};
    const bool has_morning_line =
        morning_line_log_chances(morning_lines, std::span<double>(log_chances.data(), n));
    for (std::size_t i = 0; i < n; ++i) {
        scores_.push_back(scores[i]);
        // A race without a morning line still stores zeros, so that one offset serves all three
        // vectors.
        log_chances_.push_back(has_morning_line ? log_chances[i] : 0.0);
        win_shares_.push_back(won[i] ? 1.0 / winners : 0.0);
    }
    first_horse_.push_back(scores_.size());
    has_morning_line_.push_back(has_morning_line);
    if (has_morning_line) ++with_morning_line_;
    return true;
}

void RaceSample::clear() {
    scores_.clear();
    log_chances_.clear();
    win_shares_.clear();
    // The leading 0 must stay: race(r) takes its length from entry r + 1 less entry r, so there is
    // one entry more than races.
    first_horse_.assign(1, 0);
    has_morning_line_.clear();
    with_morning_line_ = 0;
}

// r is not checked; it must be from 0 to races() - 1.
SampleRace RaceSample::race(int32_t r) const {
    const std::size_t first = first_horse_[static_cast<std::size_t>(r)];
    const std::size_t n = first_horse_[static_cast<std::size_t>(r) + 1] - first;
    SampleRace race;
    race.scores = std::span<const double>(scores_.data() + first, n);
    if (has_morning_line_[static_cast<std::size_t>(r)])
        race.log_chances = std::span<const double>(log_chances_.data() + first, n);
    race.win_shares = std::span<const double>(win_shares_.data() + first, n);
    return race;
}

}  // namespace dorb::odds
