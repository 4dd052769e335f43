#pragma once
// One race of a backtest: the race predicted afresh without the horses that did not start, and
// how its top three picks came out.

#include <array>
#include <cstdint>
#include <string>

#include "card/race_card.h"

namespace dorb::backtest {

inline constexpr int32_t PICKS = 3;
enum Pool : int32_t { WIN = 0, PLACE, SHOW, POOLS };
inline constexpr int32_t NOT_KNOWN = -1;
// Every bet is a $2 ticket.
inline constexpr int64_t STAKE_CENTS = 200;

struct PickOutcome {
    int32_t post = 0;
    int32_t score = 0;
    int32_t finish = NOT_KNOWN;  // official finish, 1 the winner
    std::array<int32_t, POOLS> payoffs{NOT_KNOWN, NOT_KNOWN, NOT_KNOWN};  // $2, in cents
};

struct RaceOutcome {
    card::TrackCode track;
    int32_t date = NOT_KNOWN;
    int32_t race = NOT_KNOWN;
    int32_t class_code = NOT_KNOWN;
    int32_t distance = NOT_KNOWN;  // yards
    int32_t starters = 0;
    std::array<PickOutcome, PICKS> picks{};
    int32_t pick_count = 0;
    // The winner on the lowest post (a dead heat has more than one); 0 when none is known.
    int32_t winner_post = 0;
    int32_t winner_payoff = NOT_KNOWN;
    // What is impossible about the results; empty when nothing is. Such a race is not predicted.
    std::string fault;

    // At least one starter has a score: a race where none has anything to rate on tells
    // nothing of the picks.
    bool rated() const;
};

// At least one entry of the card has a finish position.
bool card_has_results();

// The outcome of the race on a card just read from its file; false, and the card untouched,
// when it holds no results. Impossible results are named in the outcome's fault. A horse with
// finish position 0 did not start: it is scratched before the race is predicted, so the next best
// horse can be the top pick.
bool outcome_of_card(RaceOutcome& outcome);

// What a $2 bet on the pick in the pool brought back, in cents: the payoff when it finished in
// the money for the pool, 0 when not, NOT_KNOWN when it did but the payoff was not recorded or
// is 0.00: a horse in the money of a pool that was offered pays something, so the pool was not
// offered (a small field without show betting).
int32_t bet_return(const PickOutcome& pick, Pool pool);

// The pick finished within the places the pool pays (first; first two; first three).
bool in_the_money(const PickOutcome& pick, Pool pool);

}  // namespace dorb::backtest
