#pragma once
// The backtest as one self-contained page to open in a browser: the summary tables and the
// charts, drawn as inline SVG and styled by an inline style sheet, with nothing fetched from
// anywhere. Each chart prints on a page of its own.

#include <string>
#include <vector>

#include "backtest/backtest.h"
#include "backtest/charts.h"

namespace dorb::backtest {

// The calibration chart is drawn when bands are given or the backtest has an odds line;
// without either the page says what it needs.
std::string html_page(const Backtest& backtest, const std::vector<CalibrationBand>& calibration);

}  // namespace dorb::backtest
