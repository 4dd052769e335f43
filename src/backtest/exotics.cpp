#include "backtest/exotics.h"

#include <algorithm>

namespace dorb::backtest {

namespace {

// The horses of the field with a known finish ahead of each of the picks, in one pass over the
// field.
std::array<int32_t, PICKS> ahead_of_each(std::span<const PickOutcome> made,
                                         std::span<const PickOutcome> field) {
    std::array<int32_t, PICKS> ahead{};
    for (const PickOutcome& other : field) {
        if (other.finish < 1) continue;
        for (std::size_t k = 0; k < made.size(); ++k)
            if (other.finish < made[k].finish) ++ahead[k];
    }
    return ahead;
}

// The tickets that pay, by how many of the field finished ahead of each pick made.
int32_t tickets_of(ExoticBet bet, std::span<const PickOutcome> made,
                   const std::array<int32_t, PICKS>& in_field) {
    for (const PickOutcome& pick : made)
        if (pick.finish < 1) return 0;
    const std::array<int32_t, PICKS> in_picks = ahead_of_each(made, made);
    int32_t tickets = 1;
    for (std::size_t k = 0; k < made.size(); ++k) {
        if (in_field[k] != in_picks[k]) return 0;
        // Each pick level with this one and listed before it doubles, triples... the orders.
        int32_t level_before = 0;
        for (std::size_t other = 0; other < k; ++other)
            if (made[other].finish == made[k].finish) ++level_before;
        tickets *= level_before + 1;
    }
    if (bet == EXACTA) return made[0].finish <= made[1].finish ? 1 : 0;
    return tickets;
}

std::size_t picks_made(ExoticBet bet) {
    return static_cast<std::size_t>(EXOTIC_PICKS[static_cast<std::size_t>(bet)]);
}

// The tickets of each bet that pay, 0 for a bet the picks cannot make.
std::array<int32_t, EXOTIC_BETS> tickets_of_each(std::span<const PickOutcome> picks,
                                                 const Starters& field) {
    std::array<int32_t, EXOTIC_BETS> tickets{};
    if (field.finished_one_to_each_place()) {
        // The picks are starters, so their finishes are places of their own: a box pays one
        // ticket when its picks took the first places (finishes 1 and 2 are the only two that
        // add up to 3, 1 to 3 the only three that add up to 6), the straight exacta when in order.
        if (picks.size() >= 2) {
            tickets[EXACTA] = picks[0].finish == 1 && picks[1].finish == 2 ? 1 : 0;
            tickets[EXACTA_BOX] = picks[0].finish + picks[1].finish == 3 ? 1 : 0;
        }
        if (picks.size() >= 3)
            tickets[TRIFECTA_BOX] = picks[0].finish + picks[1].finish + picks[2].finish == 6 ? 1 : 0;
        return tickets;
    }
    // Each pick's place in the field is the same whichever bet it is in: counted once.
    const std::span<const PickOutcome> all = picks.first(std::min(picks.size(), std::size_t{PICKS}));
    const std::array<int32_t, PICKS> in_field = ahead_of_each(all, field.all());
    for (int32_t b = EXACTA; b < EXOTIC_BETS; ++b) {
        const auto bet = static_cast<ExoticBet>(b);
        if (picks.size() >= picks_made(bet))
            tickets[static_cast<std::size_t>(b)] =
                tickets_of(bet, picks.first(picks_made(bet)), in_field);
    }
    return tickets;
}

}  // namespace

int32_t winning_tickets(ExoticBet bet, std::span<const PickOutcome> picks,
                        std::span<const PickOutcome> starters) {
    if (picks.size() < picks_made(bet)) return 0;
    const std::span<const PickOutcome> made = picks.first(picks_made(bet));
    return tickets_of(bet, made, ahead_of_each(made, starters));
}

std::array<int64_t, EXOTIC_BETS> exotic_returns(std::span<const PickOutcome> picks,
                                                const Starters& field,
                                                const std::array<int32_t, EXOTIC_BETS>& payoffs) {
    const std::array<int32_t, EXOTIC_BETS> tickets = tickets_of_each(picks, field);
    std::array<int64_t, EXOTIC_BETS> returns{};
    for (std::size_t b = 0; b < returns.size(); ++b) {
        const int32_t payoff = payoffs[b];
        if (tickets[b] > 0) returns[b] = payoff <= 0 ? NOT_KNOWN : int64_t{tickets[b]} * payoff;
    }
    return returns;
}

}  // namespace dorb::backtest
