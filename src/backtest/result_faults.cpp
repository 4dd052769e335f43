#include "backtest/result_faults.h"

#include "backtest/figures.h"

namespace dorb::backtest {

namespace {

std::string finish_of(const PickOutcome& horse) {
    return "finish " + std::to_string(horse.finish) + " for post " + std::to_string(horse.post);
}

std::string horses(int32_t count) {
    return std::to_string(count) + (count == 1 ? " horse" : " horses");
}

// After a dead heat the charts skip a place (1, 1, 3) but a hand-keyed result may not (1, 1, 2);
// both are sound. A finish needs at least its place less one horse ahead of it, though.
std::string finish_fault(const PickOutcome& horse, std::span<const PickOutcome> starters) {
    const int32_t field = static_cast<int32_t>(starters.size());
    if (horse.finish > field) return finish_of(horse) + " in a field of " + std::to_string(field);
    int32_t ahead = 0;
    int32_t level = 0;
    int32_t not_known = 0;
    for (const PickOutcome& other : starters) {
        if (other.finish == NOT_KNOWN)
            ++not_known;
        else if (other.finish < horse.finish)
            ++ahead;
        else if (other.finish == horse.finish)
            ++level;
    }
    if (level > MOST_SHARING_A_FINISH)
        return std::to_string(level) + " horses share finish " + std::to_string(horse.finish);
    const int32_t most_ahead = ahead + not_known;
    if (most_ahead == 0 && horse.finish > 1) return finish_of(horse) + " with no horse ahead";
    if (most_ahead < horse.finish - 1)
        return finish_of(horse) + " with only " + horses(most_ahead) + " ahead";
    return {};
}

std::string payoff_fault(const PickOutcome& horse) {
    for (int32_t pool = WIN; pool < POOLS; ++pool) {
        const int32_t payoff = horse.payoffs[static_cast<std::size_t>(pool)];
        if (payoff <= 0) continue;
        const bool below_stake = payoff < STAKE_CENTS;
        if (!below_stake &&
            (horse.finish == NOT_KNOWN || in_the_money(horse, static_cast<Pool>(pool))))
            continue;
        // The text only for a fault: sound payoffs are the rule, race after race.
        const std::string what = std::string("a ") + POOL_NAMES[pool] + " payoff of $" +
                                 dollars_text(payoff) + " for post " + std::to_string(horse.post);
        return below_stake ? what + ", less than the $2 ticket"
                           : what + ", which finished " + std::to_string(horse.finish);
    }
    return {};
}

}  // namespace

std::string impossible_result(std::span<const PickOutcome> starters) {
    for (const PickOutcome& horse : starters) {
        std::string fault =
            horse.finish == NOT_KNOWN ? std::string() : finish_fault(horse, starters);
        if (fault.empty()) fault = payoff_fault(horse);
        if (!fault.empty()) return fault;
    }
    return {};
}

}  // namespace dorb::backtest
