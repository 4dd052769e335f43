#pragma once
// The backtest's report, laid out for an 80-column terminal.

#include <string>

#include "backtest/backtest.h"

namespace dorb::backtest {

std::string format_report(const Backtest& backtest);

}  // namespace dorb::backtest
