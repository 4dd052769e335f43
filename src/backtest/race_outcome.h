#pragma once
// One race of a backtest: the race predicted afresh without the horses that did not start, and
// how its top three picks came out.

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "card/race_card.h"
#include "odds/odds_line.h"
#include "predict/field_odds.h"
#include "predict/prediction.h"

namespace dorb::backtest {

inline constexpr int32_t PICKS = 3;
enum Pool : int32_t { WIN = 0, PLACE, SHOW, POOLS };
// What the report, the page and the messages call the picks and the pools.
inline constexpr char PICK_NAMES[PICKS][12] = {"Top pick", "Second pick", "Third pick"};
inline constexpr char POOL_NAMES[POOLS][6] = {"win", "place", "show"};
// The exacta of the first two picks, straight and boxed, and the trifecta box of the top three.
enum ExoticBet : int32_t { EXACTA = 0, EXACTA_BOX, TRIFECTA_BOX, EXOTIC_BETS };
inline constexpr int32_t NOT_KNOWN = -1;
// Every bet is a $2 ticket.
inline constexpr int64_t STAKE_CENTS = 200;

struct PickOutcome {
    int32_t post = 0;
    int32_t score = 0;
    int32_t finish = NOT_KNOWN;  // official finish, 1 the winner
    std::array<int32_t, POOLS> payoffs{NOT_KNOWN, NOT_KNOWN, NOT_KNOWN};  // $2, in cents
    int32_t final_odds = NOT_KNOWN;  // to one dollar, in hundredths
    // Days since its last race, worked out for the picks alone; NOT_KNOWN for a first start.
    int32_t layoff = NOT_KNOWN;
};

// The starters of a race in post order, each found by its post as well.
struct Starters {
    std::array<PickOutcome, card::ENTRY_SLOTS> horses{};
    int32_t count = 0;

    // After those on lower posts.
    void add(const PickOutcome& horse) {
        index_of_post_[static_cast<std::size_t>(horse.post - 1)] = static_cast<int8_t>(count);
        // Bit 0 for a finish not known or beyond any field.
        const auto finish = static_cast<uint32_t>(horse.finish);
        places_ |= finish <= card::ENTRY_SLOTS ? uint32_t{1} << finish : uint32_t{1};
        horses[static_cast<std::size_t>(count++)] = horse;
    }
    // Every starter's finish is known and no two share one, so that they hold the places 1 to
    // the field one each: no dead heat, no finish missing, as nearly every race comes out.
    bool finished_one_to_each_place() const {
        return places_ == (uint32_t{2} << static_cast<uint32_t>(count)) - 2;
    }
    // The starter on the post: a post that was added.
    const PickOutcome& of_post(int32_t post) const {
        return horses[static_cast<std::size_t>(index_of_post_[static_cast<std::size_t>(post - 1)])];
    }
    std::span<const PickOutcome> all() const {
        return {horses.data(), static_cast<std::size_t>(count)};
    }

  private:
    std::array<int8_t, card::ENTRY_SLOTS> index_of_post_{};
    // A bit for each place a starter took: all the field's places and no other is one each.
    uint32_t places_ = 0;
};

// A starter as the odds line priced it, and how it came out.
struct PricedHorse {
    double chance = 0.0;
    double morning_line = odds::NO_MORNING_LINE;  // to one dollar
    int32_t score = 0;
    int32_t final_odds = NOT_KNOWN;  // to one dollar, in hundredths
    int32_t finish = NOT_KNOWN;
    int32_t win_return = NOT_KNOWN;  // of a $2 win bet on it, as bet_return gives it
};

// The race priced by the odds line: every starter in predicted order once it is priced; none
// without a fit or when the line cannot price the field.
struct RaceOdds {
    predict::Pricing pricing = predict::Pricing::no_fit;
    int32_t count = 0;
    std::array<PricedHorse, card::ENTRY_SLOTS> horses{};

    bool priced() const { return predict::is_priced(pricing); }
};

// The race-level payoffs the card keeps after the results, in the order of its amounts.
enum RacePayoff : int32_t { EXACTA_PAYOFF = 0, TRIFECTA_PAYOFF, RACE_PAYOFFS };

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
    // The lowest final odds, the lower post on a tie; post 0 unless every starter's are known.
    PickOutcome favourite;
    std::string top_jockey;                                                // empty when not known
    std::string top_trainer;                                               // empty when not known
    std::array<int32_t, RACE_PAYOFFS> race_payoffs{NOT_KNOWN, NOT_KNOWN};  // $2, in cents
    // What each exotic bet on the picks returned, in cents, as bet_return gives it.
    std::array<int64_t, EXOTIC_BETS> exotic_returns{NOT_KNOWN, NOT_KNOWN, NOT_KNOWN};
    RaceOdds odds;
    // What is impossible about the results; empty when nothing is. Such a race is not predicted.
    std::string fault;

    // At least one starter has a score: a race where none has anything to rate on tells
    // nothing of the picks.
    bool rated() const;
};

// The top pick's score less the second pick's; NOT_KNOWN without a rated second pick.
int32_t score_margin(const RaceOutcome& race);

// The post-time favourite of the starters: the lowest final odds, on a tie the lower post; a
// default outcome (post 0) when any starter's final odds are not known.
PickOutcome favourite_of(std::span<const PickOutcome> starters);

// At least one entry of the card has a finish position.
bool card_has_results();

// The outcome of the race on a card just read from its file, predicted with the caller's
// prediction; false, and the card untouched, when it holds no results. Impossible results are
// named in the outcome's fault. A horse with finish position 0 did not start: it is scratched
// before the race is predicted, so the next best horse can be the top pick. With a model the
// starters are priced by its odds line.
bool outcome_of_card(RaceOutcome& outcome, predict::Prediction& prediction,
                     const odds::OddsModel* model = nullptr);

// The pick finished within the places the pool pays (first; first two; first three). Inline, as
// bet_return: they are asked of every pick in every pool of every race.
inline bool in_the_money(const PickOutcome& pick, Pool pool) {
    return pick.finish >= 1 && pick.finish <= pool + 1;
}

// What a $2 bet on the pick in the pool brought back, in cents: the payoff when it finished in
// the money for the pool, 0 when not, NOT_KNOWN when it did but the payoff was not recorded or
// is 0.00: a horse in the money of a pool that was offered pays something, so the pool was not
// offered (a small field without show betting).
inline int32_t bet_return(const PickOutcome& pick, Pool pool) {
    if (!in_the_money(pick, pool)) return 0;
    const int32_t payoff = pick.payoffs[static_cast<std::size_t>(pool)];
    return payoff == 0 ? NOT_KNOWN : payoff;
}

}  // namespace dorb::backtest
