#include "backtest/exotics.h"

namespace dorb::backtest {

namespace {

int32_t ahead_of(const PickOutcome& horse, std::span<const PickOutcome> field) {
    int32_t ahead = 0;
    for (const PickOutcome& other : field)
        if (other.finish >= 1 && other.finish < horse.finish) ++ahead;
    return ahead;
}

}  // namespace

int32_t winning_tickets(ExoticBet bet, std::span<const PickOutcome> picks,
                        std::span<const PickOutcome> starters) {
    const std::size_t count = static_cast<std::size_t>(EXOTIC_PICKS[static_cast<std::size_t>(bet)]);
    if (picks.size() < count) return 0;
    const std::span<const PickOutcome> made = picks.first(count);
    int32_t tickets = 1;
    for (const PickOutcome& pick : made) {
        if (pick.finish < 1 || ahead_of(pick, starters) != ahead_of(pick, made)) return 0;
        // Each pick level with this one and listed before it doubles, triples... the orders.
        int32_t level_before = 0;
        for (const PickOutcome& other : made) {
            if (&other == &pick) break;
            if (other.finish == pick.finish) ++level_before;
        }
        tickets *= level_before + 1;
    }
    if (bet == EXACTA) return made[0].finish <= made[1].finish ? 1 : 0;
    return tickets;
}

int64_t exotic_return(ExoticBet bet, std::span<const PickOutcome> picks,
                      std::span<const PickOutcome> starters, int32_t payoff) {
    const int32_t tickets = winning_tickets(bet, picks, starters);
    if (tickets == 0) return 0;
    return payoff <= 0 ? NOT_KNOWN : int64_t{tickets} * payoff;
}

}  // namespace dorb::backtest
