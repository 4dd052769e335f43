#pragma once
// The races a fit is made on: per race each running horse's score, the morning line's
// log-probability where the race has one, and its share of the win.

#include <cstdint>
#include <span>
#include <vector>

namespace dorb::odds {

// One race as the fit reads it. A winner's share is 1; in a dead heat for the win of k horses
// each has 1/k, so that the race still counts as one.
struct SampleRace {
    std::span<const double> scores;
    std::span<const double> log_chances;  // the morning line's; empty without one
    std::span<const double> win_shares;
};

class RaceSample {
  public:
    // Adds a race: each running horse's score, its morning line (odds to one dollar; may be
    // empty, a value not known leaves the morning line out of the whole race) and whether it
    // won. False, and nothing added, for a race with fewer than two horses (it tells nothing),
    // more than MAX_FIELD, no winner, or spans of other lengths.
    bool add_race(std::span<const double> scores, std::span<const double> morning_lines,
                  std::span<const bool> won);
    void clear();

    int32_t races() const { return static_cast<int32_t>(has_morning_line_.size()); }
    int32_t races_with_morning_line() const { return with_morning_line_; }
    SampleRace race(int32_t r) const;

  private:
    std::vector<double> scores_;
    std::vector<double> log_chances_;  // 0 for the horses of a race without a morning line
    std::vector<double> win_shares_;
    std::vector<std::size_t> first_horse_{0};  // of each race, and one past the last
    std::vector<bool> has_morning_line_;
    int32_t with_morning_line_ = 0;
};

}  // namespace dorb::odds
