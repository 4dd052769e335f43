#pragma once
// The exotic bets a backtest makes on DORB's order, each on $2 tickets at the race's recorded $2
// payoffs.

#include <array>
#include <cstdint>
#include <span>

#include "backtest/race_outcome.h"

namespace dorb::backtest {

// The picks each bet is made of and the $2 tickets it takes: a box of two is both orders, a box
// of three all six.
inline constexpr std::array<int32_t, EXOTIC_BETS> EXOTIC_PICKS = {2, 2, 3};
inline constexpr std::array<int32_t, EXOTIC_BETS> EXOTIC_TICKETS = {1, 2, 6};

// The tickets of the bet on the first picks that pay. A box pays when no starter outside the
// picks finished ahead of any of them; the straight exacta when, besides, the top pick was not
// beaten by the second. Picks that dead-heated make each of their orders a winning ticket. A
// pick whose finish is not known lost, and a starter whose finish is not known beat nobody.
int32_t winning_tickets(ExoticBet bet, std::span<const PickOutcome> picks,
                        std::span<const PickOutcome> starters);
// What each bet returned, in cents, at the payoff of its pool (by bet): the winning tickets at
// the payoff, 0 when none won or the bet could not be made, NOT_KNOWN when one did but the
// payoff was not recorded (the pool was not offered). The picks are starters of the field, each
// a different one.
std::array<int64_t, EXOTIC_BETS> exotic_returns(std::span<const PickOutcome> picks,
                                                const Starters& field,
                                                const std::array<int32_t, EXOTIC_BETS>& payoffs);

}  // namespace dorb::backtest
