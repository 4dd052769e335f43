#pragma once
// Results no race can have: a finish beyond the field, more horses on one finish than a dead
// heat ever holds, finishes that do not follow from the horses ahead, a payoff in a pool the
// finish does not reach or below the $2 ticket. Such a race is left out of a backtest.

#include <cstdint>
#include <string>

#include "backtest/race_outcome.h"

namespace dorb::backtest {

// A triple dead heat is the most racing sees; more horses on one finish is a slip in keying or
// in the chart.
inline constexpr int32_t MOST_SHARING_A_FINISH = 3;

// What is impossible about the results of the starters, in a few words ("finish 15 for post 3
// in a field of 5"); empty when nothing is. Only finishes and payoffs that are known are judged;
// a finish not known (NOT_KNOWN, or anything below 1) may be any of the places left.
std::string impossible_result(const Starters& field);

}  // namespace dorb::backtest
