#include "backtest/result_faults.h"

#include <algorithm>
#include <array>

#include "backtest/figures.h"
#include "card/race_card.h"

namespace dorb::backtest {

namespace {

// A fault as found, in numbers: sound results are the rule, race after race, so the words are
// made only once a fault is found.
struct Fault {
    enum class Kind {
        none,
        beyond_field,    // count: the field
        shared_finish,   // count: the horses on the finish
        no_horse_ahead,  //
        too_few_ahead,   // count: the most horses that can be ahead
        payoff_below_stake,
        payoff_out_of_money
    };
    Kind kind = Kind::none;
    int32_t post = 0;
    int32_t finish = NOT_KNOWN;
    int32_t count = 0;
    int32_t pool = WIN;
    int32_t payoff = 0;
};

// The known finishes of a field counted by place, so that the horses ahead of and level with a
// finish are a look-up rather than a pass over the field for each horse.
class FinishCounts {
  public:
    explicit FinishCounts(std::span<const PickOutcome> starters)
        : field_(static_cast<int32_t>(starters.size())) {
        for (const PickOutcome& horse : starters) {
            if (horse.finish < 1)
                ++not_known_;
            else if (horse.finish <= field_)
                ++on_[static_cast<std::size_t>(horse.finish)];
        }
        for (int32_t place = 1; place <= field_; ++place)
            ahead_[static_cast<std::size_t>(place)] = ahead_[static_cast<std::size_t>(place - 1)] +
                                                      on_[static_cast<std::size_t>(place - 1)];
    }
    int32_t field() const { return field_; }
    int32_t not_known() const { return not_known_; }
    // For a finish from 1 to the field.
    int32_t on(int32_t finish) const { return on_[static_cast<std::size_t>(finish)]; }
    int32_t ahead_of(int32_t finish) const { return ahead_[static_cast<std::size_t>(finish)]; }

  private:
    int32_t field_;
    int32_t not_known_ = 0;
    std::array<int32_t, card::ENTRY_SLOTS + 1> on_{};
    std::array<int32_t, card::ENTRY_SLOTS + 1> ahead_{};
};

// After a dead heat the charts skip a place (1, 1, 3) but a hand-keyed result may not (1, 1, 2);
// both are sound. A finish needs at least its place less one horse ahead of it, though.
Fault finish_fault(const PickOutcome& horse, const FinishCounts& counts) {
    const auto fault = [&horse](Fault::Kind kind, int32_t count) {
        return Fault{.kind = kind, .post = horse.post, .finish = horse.finish, .count = count};
    };
    if (horse.finish > counts.field()) return fault(Fault::Kind::beyond_field, counts.field());
    const int32_t level = counts.on(horse.finish);
    const int32_t most_ahead = counts.ahead_of(horse.finish) + counts.not_known();
    if (level > MOST_SHARING_A_FINISH) return fault(Fault::Kind::shared_finish, level);
    if (most_ahead == 0 && horse.finish > 1) return fault(Fault::Kind::no_horse_ahead, 0);
    if (most_ahead < horse.finish - 1) return fault(Fault::Kind::too_few_ahead, most_ahead);
    return {};
}

// A payoff recorded (not 0.00) is at least the ticket, in a pool the finish reaches if known.
bool payoff_is_possible(const PickOutcome& horse, int32_t pool) {
    const int32_t payoff = horse.payoffs[static_cast<std::size_t>(pool)];
    return payoff <= 0 || (payoff >= STAKE_CENTS && (horse.finish == NOT_KNOWN ||
                                                     in_the_money(horse, static_cast<Pool>(pool))));
}

Fault payoff_fault(const PickOutcome& horse) {
    for (int32_t pool = WIN; pool < POOLS; ++pool) {
        if (payoff_is_possible(horse, pool)) continue;
        const int32_t payoff = horse.payoffs[static_cast<std::size_t>(pool)];
        return {.kind = payoff < STAKE_CENTS ? Fault::Kind::payoff_below_stake
                                             : Fault::Kind::payoff_out_of_money,
                .post = horse.post,
                .finish = horse.finish,
                .pool = pool,
                .payoff = payoff};
    }
    return {};
}

std::string horses(int32_t count) {
    return std::to_string(count) + (count == 1 ? " horse" : " horses");
}

std::string fault_text(const Fault& fault) {
    const std::string finish_of =
        "finish " + std::to_string(fault.finish) + " for post " + std::to_string(fault.post);
    const std::string payoff_of = std::string("a ") + POOL_NAMES[fault.pool] + " payoff of $" +
                                  dollars_text(fault.payoff) + " for post " +
                                  std::to_string(fault.post);
    switch (fault.kind) {
        case Fault::Kind::none:
            break;
        case Fault::Kind::beyond_field:
            return finish_of + " in a field of " + std::to_string(fault.count);
        case Fault::Kind::shared_finish:
            return std::to_string(fault.count) + " horses share finish " +
                   std::to_string(fault.finish);
        case Fault::Kind::no_horse_ahead:
            return finish_of + " with no horse ahead";
        case Fault::Kind::too_few_ahead:
            return finish_of + " with only " + horses(fault.count) + " ahead";
        case Fault::Kind::payoff_below_stake:
            return payoff_of + ", less than the $2 ticket";
        case Fault::Kind::payoff_out_of_money:
            return payoff_of + ", which finished " + std::to_string(fault.finish);
    }
    return {};
}

}  // namespace

std::string impossible_result(const Starters& field) {
    const std::span<const PickOutcome> starters = field.all();
    // A place each is sound by itself, so such a field needs only its payoffs looked at.
    if (field.finished_one_to_each_place() &&
        std::all_of(starters.begin(), starters.end(), [](const PickOutcome& horse) {
            return payoff_is_possible(horse, WIN) && payoff_is_possible(horse, PLACE) &&
                   payoff_is_possible(horse, SHOW);
        }))
        return {};
    const FinishCounts counts(starters);
    for (const PickOutcome& horse : starters) {
        Fault fault = horse.finish < 1 ? Fault{} : finish_fault(horse, counts);
        if (fault.kind == Fault::Kind::none) fault = payoff_fault(horse);
        if (fault.kind != Fault::Kind::none) return fault_text(fault);
    }
    return {};
}

}  // namespace dorb::backtest
