#pragma once
// The report of dorb-backtest --fit, laid out for an 80-column terminal.

#include <string>

#include "backtest/fit_run.h"
#include "odds/figures.h"
#include "odds/fit.h"

namespace dorb::backtest {

// The races used and those passed over, by reason.
std::string fit_passed_over_text(const FitRaces& races);
// That, then the log-likelihoods per race and their pseudo-R-squared against equal chances,
// the fitted weights and the calibration table.
std::string fit_report(const FitRaces& races, const odds::Fit& score_only,
                       const odds::Fit& with_morning_line, const odds::Figures& figures);

}  // namespace dorb::backtest
