#pragma once
// dorb-backtest --fit: the odds line fitted on the races with results, DORB.odds written in the
// working directory, and a short report of how well the line tells the winners.

#include <cstdint>
#include <string>
#include <vector>

#include "odds/race_sample.h"
#include "predict/prediction.h"

namespace dorb::backtest {

// The races of a fit, read from the race files, and those passed over.
struct FitRaces {
    odds::RaceSample sample;
    int32_t files = 0;
    int32_t no_results = 0;
    int32_t impossible = 0;  // results no race can have, as the backtest judges them
    int32_t unreadable = 0;
    int32_t not_rated = 0;  // a running horse the engine could not rate (no past races)
    int32_t no_winner = 0;  // results without a winner, or a single starter
};

enum class FitFile { used, passed_over, cannot_open, unreadable };

// Reads the race file, predicts it as the backtest does and adds the race to the sample when it
// has a known winner and every running horse a score.
FitFile add_fit_race(const std::string& name, predict::Prediction& prediction, FitRaces& races);

// The whole run over the paths named, its messages on standard error and its report on standard
// output: 0 when every file was read and the fit written, 1 when a file or a folder could not
// be read (the fit is written from the others), 3 when no fit could be made or DORB.odds could
// not be written (it is then left as it was).
int run_fit(const std::vector<std::string>& paths);

}  // namespace dorb::backtest
