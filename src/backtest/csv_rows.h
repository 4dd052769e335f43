#pragma once
// The backtest's races as comma-separated rows, one per race, for a spreadsheet. A value not
// known is left empty (the score of a pick with nothing to rate on too); amounts are dollars and
// cents.

#include <cstdint>
#include <string>

#include "backtest/race_outcome.h"

namespace dorb::backtest {

std::string csv_header();

// The rows, one race at a time, each made over the last in one buffer.
class CsvRows {
  public:
    // The race's row: track, date (m/dd/yy), race, starters, the top three picks' posts and
    // scores, their finish positions, the winner's post and $2 win payoff (the winner on the
    // lowest post after a dead heat), the post-time favourite's post and finish (empty without
    // every starter's final odds), the top pick's win probability on the odds line to four
    // decimals (empty without a fit or where the race is not priced), and what the $2 win bet
    // on the top pick returned.
    void make(const RaceOutcome& race);
    const std::string& row() const { return row_; }

  private:
    std::string row_;
    // The races of a day come one after another: the date's text is made once for them.
    bool dated_ = false;
    int32_t date_ = NOT_KNOWN;
    std::string date_text_;
};

}  // namespace dorb::backtest
