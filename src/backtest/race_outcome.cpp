#include "backtest/race_outcome.h"

#include <span>

#include "backtest/exotics.h"
#include "backtest/race_pricing.h"
#include "backtest/result_faults.h"
#include "card/bookkeeping.h"
#include "card/race_file.h"
#include "util/dates.h"
#include "util/text_utils.h"

namespace dorb::backtest {

namespace {

constexpr int32_t DID_NOT_START = 0;

// Clamps the count to 0 through ENTRY_SLOTS, so loops over it stay within the card whatever
// ENTRY_COUNT holds.
int32_t counted_slots() {
    const int32_t count = card::RACE_CARD.ENTRY_COUNT;
    return count < 0 ? 0 : count > card::ENTRY_SLOTS ? card::ENTRY_SLOTS : count;
}

// The fewest days back to a past race with a date; NOT_KNOWN when there is none.
int32_t days_since_last_race(int32_t slot) {
    const card::RaceCard& c = card::RACE_CARD;
    const int32_t count =
        c.PACELINE_COUNT(slot) < card::PACELINES ? c.PACELINE_COUNT(slot) : card::PACELINES;
    int32_t fewest = NOT_KNOWN;
    for (int32_t k = 1; k <= count; ++k) {
        const int32_t days = util::DAYS_PAST(c.PL_DATE(slot, k), c.TODAY_DATE);
        if (days >= 0 && (fewest == NOT_KNOWN || days < fewest)) fewest = days;
    }
    return fewest;
}

// A jockey's or trainer's name without its padding, in place of the last: empty when not known.
void set_name(std::string& text, util::TextView name) {
    text.assign(name.view().substr(0, static_cast<std::size_t>(util::STRLEN(name))));
}

// The result of the horse in the slot, which runs from the post.
PickOutcome result_at(int32_t slot, int32_t post) {
    card::RaceCard& c = card::RACE_CARD;
    PickOutcome result;
    result.post = post;
    result.finish = c.FINISH_POSITION(slot) >= 1 ? c.FINISH_POSITION(slot) : NOT_KNOWN;
    for (int32_t pool = WIN; pool < POOLS; ++pool) {
        const int32_t amount = c.RESULT_AMOUNT(slot, pool + 1);
        result.payoffs[static_cast<std::size_t>(pool)] = amount >= 0 ? amount : NOT_KNOWN;
    }
    const int32_t odds = c.FINAL_ODDS(slot);
    result.final_odds = odds >= 0 ? odds : NOT_KNOWN;
    return result;
}

// After the starters on lower posts; the first winner is the race's.
void add_starter(const PickOutcome& result, Starters& starters, RaceOutcome& outcome) {
    starters.add(result);
    if (result.finish == 1 && outcome.winner_post == 0) {
        outcome.winner_post = result.post;
        outcome.winner_payoff = bet_return(result, WIN);
    }
}

// The card as read lists its running entries in post order and every one of them started: the
// race is then predicted from the card as read, which is what the card arranged by post position
// gives a prediction once compacted, without arranging it first or compacting a copy.
bool all_started_in_post_order() {
    const card::RaceCard& c = card::RACE_CARD;
    if (!card::running_in_post_order(c)) return false;
    for (int32_t slot = 1; slot <= c.ENTRY_COUNT; ++slot)
        if (c.FINISH_POSITION(slot) == DID_NOT_START) return false;
    return true;
}

// The outcome as a fresh one, but for the priced horses, which nothing reads past their count:
// clearing all twenty, race after race, cost more than the rest of the race's own figures. What
// every race sets (its facts, starters and fault) is left to it.
void start_afresh(RaceOutcome& outcome) {
    outcome.picks = {};
    outcome.pick_count = 0;
    outcome.winner_post = 0;
    outcome.winner_payoff = NOT_KNOWN;
    outcome.favourite = {};
    outcome.top_jockey.clear();
    outcome.top_trainer.clear();
    outcome.race_payoffs = {NOT_KNOWN, NOT_KNOWN};
    outcome.exotic_returns = {NOT_KNOWN, NOT_KNOWN, NOT_KNOWN};
    outcome.odds.pricing = predict::Pricing::no_fit;
    outcome.odds.count = 0;
}

}  // namespace

bool card_has_results() {
    card::RaceCard& c = card::RACE_CARD;
    const int32_t slots = counted_slots();
    for (int32_t i = 1; i <= slots; ++i)
        if (!c.is_scratched(i) && c.FINISH_POSITION(i) >= 1) return true;
    return false;
}

bool outcome_of_card(RaceOutcome& outcome, predict::Prediction& prediction,
                     const odds::OddsModel* model) {
    if (!card_has_results()) return false;
    card::RaceCard& c = card::RACE_CARD;
    start_afresh(outcome);
    outcome.track = c.TODAY_TRACK;
    outcome.date = c.TODAY_DATE;
    outcome.race = c.RACE_NUMBER;
    outcome.class_code = c.TODAY_CLASS;
    outcome.distance = c.TODAY_DISTANCE;

    Starters starters;
    const bool as_read = all_started_in_post_order();
    if (as_read) {
        for (int32_t slot = 1; slot <= c.ENTRY_COUNT; ++slot)
            add_starter(result_at(slot, c.POST_POSITION(slot)), starters, outcome);
    } else {
        card::arrange_by_post_position();
        const int32_t slots = counted_slots();
        for (int32_t post = 1; post <= slots; ++post) {
            if (c.is_scratched(post)) continue;
            if (c.FINISH_POSITION(post) == DID_NOT_START) {
                card::ENTRY_SCRATCHED(post);
                continue;
            }
            add_starter(result_at(post, post), starters, outcome);
        }
    }
    outcome.starters = starters.count;
    outcome.fault = impossible_result(starters);
    // Whatever the race, the caller is left the card laid out by post position.
    if (!outcome.fault.empty()) {
        if (as_read) card::arrange_by_post_position();
        return true;
    }
    outcome.favourite = favourite_of(starters.all());
    for (int32_t n = 0; n < RACE_PAYOFFS; ++n) {
        const int32_t amount = c.RACE_RESULT_AMOUNT(n + 1);
        outcome.race_payoffs[static_cast<std::size_t>(n)] = amount > 0 ? amount : NOT_KNOWN;
    }

    // Predicted as dorb-predict predicts it; only the order and the scores are needed.
    predict::predict_race(c, prediction, predict::PastRaceTable::order_only);
    // From here on the card is read by post position.
    if (as_read) card::arrange_by_post_position();
    price_race(model, c, prediction, starters, outcome.odds);
    for (int32_t n = 0; n < prediction.ranked_count && outcome.pick_count < PICKS; ++n) {
        const predict::Prediction::Ranked& ranked = prediction.ranked[static_cast<std::size_t>(n)];
        PickOutcome& pick = outcome.picks[static_cast<std::size_t>(outcome.pick_count++)];
        pick = starters.of_post(ranked.post);
        pick.post = ranked.post;
        pick.score = ranked.score;
        // Only a pick's layoff is ever shown, so only the picks' past races are looked through.
        pick.layoff = days_since_last_race(ranked.post);
    }
    if (outcome.pick_count > 0) {
        set_name(outcome.top_jockey, c.JOCKEY(outcome.picks[0].post));
        set_name(outcome.top_trainer, c.TRAINER(outcome.picks[0].post));
    }
    const std::span<const PickOutcome> picks(outcome.picks.data(),
                                             static_cast<std::size_t>(outcome.pick_count));
    const std::array<int32_t, EXOTIC_BETS> payoffs = {outcome.race_payoffs[EXACTA_PAYOFF],
                                                      outcome.race_payoffs[EXACTA_PAYOFF],
                                                      outcome.race_payoffs[TRIFECTA_PAYOFF]};
    outcome.exotic_returns = exotic_returns(picks, starters, payoffs);
    return true;
}

int32_t score_margin(const RaceOutcome& race) {
    // A margin over a second pick with nothing to rate on would be a million points.
    if (race.pick_count < 2 || race.picks[1].score == predict::UNRATED_SCORE) return NOT_KNOWN;
    return race.picks[0].score - race.picks[1].score;
}

PickOutcome favourite_of(std::span<const PickOutcome> starters) {
    const PickOutcome* favourite = nullptr;
    for (const PickOutcome& horse : starters) {
        if (horse.final_odds == NOT_KNOWN) return {};
        if (!favourite || horse.final_odds < favourite->final_odds ||
            (horse.final_odds == favourite->final_odds && horse.post < favourite->post))
            favourite = &horse;
    }
    return favourite ? *favourite : PickOutcome{};
}

bool RaceOutcome::rated() const {
    return pick_count > 0 && picks[0].score != predict::UNRATED_SCORE;
}

}  // namespace dorb::backtest
