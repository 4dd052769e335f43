/*
 * Adds up the figures of a backtest race by race. Tally::add shares one race out among the picks,
 * the exotic bets, the favourite and the overlays, each with its own counts and money. add_margin
 * files the top pick under its score margin, and margin_bands later gathers those margins into
 * bands. The += operators join tallies made from different races, so a new member has to be added
 * up there as well.
 */
#include "backtest/tally.h"

#include "backtest/exotics.h"
#include "backtest/grouping.h"
#include "backtest/race_pricing.h"

namespace dorb::backtest {

void PickTally::add(const PickOutcome& pick) {
    ++starts;
    if (pick.finish == 1) ++wins;
    if (in_the_money(pick, SHOW)) ++in_money;
    // A finish not known still counts as a start but stays out of the average, which is why
    // finishes_known is kept beside starts.
    if (pick.finish >= 1) {
        finish_sum += pick.finish;
        ++finishes_known;
    }
    for (int32_t pool = WIN; pool < POOLS; ++pool)
        pools[static_cast<std::size_t>(pool)].add(bet_return(pick, static_cast<Pool>(pool)), 1);
}

// The return is for the whole bet, so the stake alone is multiplied by the tickets: a box of two
// $2 tickets that returns 900 cents adds 400 staked and 900 returned. A return not known adds
// neither, as a stake without its return would look like a loss.
void PoolTally::add(int64_t back, int64_t tickets) {
    if (back == NOT_KNOWN) {
        ++not_known;
        return;
    }
    staked += STAKE_CENTS * tickets;
    returned += back;
}

PoolTally& PoolTally::operator+=(const PoolTally& other) {
    staked += other.staked;
    returned += other.returned;
    not_known += other.not_known;
    return *this;
}

PickTally& PickTally::operator+=(const PickTally& other) {
    starts += other.starts;
    wins += other.wins;
    in_money += other.in_money;
    finish_sum += other.finish_sum;
    finishes_known += other.finishes_known;
    for (std::size_t pool = 0; pool < pools.size(); ++pool) pools[pool] += other.pools[pool];
    return *this;
}

void OverlayTally::add(const RaceOutcome& race) {
    if (race.odds.pricing == predict::Pricing::unrated_horse) ++not_priced;
    // Races not priced for some reason other than an unrated horse end here without being counted.
    if (!race.odds.priced()) return;
    // The favourite is known exactly where every starter's final odds are.
    if (race.favourite.post == 0) {
        ++without_odds;
        return;
    }
    // Counted before the horses are looked at, so a race without an overlay is still among the
    // races.
    ++races;
    for (int32_t k = 0; k < race.odds.count; ++k) {
        const PricedHorse& horse = race.odds.horses[static_cast<std::size_t>(k)];
        if (!is_overlay_bet(horse)) continue;
        ++bets;
        if (horse.finish == 1) ++wins;
        win.add(horse.win_return, 1);
    }
}

OverlayTally& OverlayTally::operator+=(const OverlayTally& other) {
    races += other.races;
    bets += other.bets;
    wins += other.wins;
    win += other.win;
    not_priced += other.not_priced;
    without_odds += other.without_odds;
    return *this;
}

std::vector<MarginBand> margin_bands(const Tally& tally) {
    std::map<int32_t, int64_t> races_by_margin;
    for (const auto& [margin, top] : tally.by_margin)
        races_by_margin.emplace_hint(races_by_margin.end(), margin, top.starts);
    const std::vector<int32_t> edges = quarter_edges(races_by_margin);
    std::vector<MarginBand> bands;
    if (tally.by_margin.empty()) return bands;
    bands.push_back({});
    // Each edge ends the band before it and opens the next: edges 3 and 8 give bands up to 2, from
    // 3 to 7, and from 8 up.
    for (const int32_t edge : edges) {
        bands.back().high = edge - 1;
        bands.push_back({.low = edge, .high = NOT_KNOWN, .top = {}});
    }
    // The margins come in rising order, so the band moves forward and never back. One margin can
    // pass several edges: with edges 3 and 8, a 9 straight after a 2 skips the middle band.
    std::size_t band = 0;
    for (const auto& [margin, top] : tally.by_margin) {
        while (band + 1 < bands.size() && margin >= bands[band + 1].low) ++band;
        bands[band].top += top;
    }
    return bands;
}

void Tally::add(const RaceOutcome& race) {
    ++races;
    starters += race.starters;
    // A random pick's chance of winning, kept in whole numbers as a share of the multiple: a field
    // of 8 adds an eighth of it. The check also keeps a field of 0 out of the division.
    if (race.starters >= 1 && race.starters <= card::ENTRY_SLOTS)
        random_wins += FIELD_SIZES_MULTIPLE / race.starters;
    for (int32_t n = 0; n < race.pick_count; ++n)
        picks[static_cast<std::size_t>(n)].add(race.picks[static_cast<std::size_t>(n)]);
    for (int32_t bet = EXACTA; bet < EXOTIC_BETS; ++bet) {
        const std::size_t b = static_cast<std::size_t>(bet);
        // A race with fewer picks than the bet needs has no such bet, so nothing is staked on it.
        if (race.pick_count >= EXOTIC_PICKS[b])
            exotics[b].add(race.exotic_returns[b], EXOTIC_TICKETS[b]);
    }
    // The two are added together or not at all, so that the comparison covers the same races on
    // both sides.
    if (race.favourite.post != 0 && race.pick_count > 0) {
        favourite.add(race.favourite);
        top_against_favourite.add(race.picks[0]);
    }
    overlays.add(race);
}

void Tally::add_margin(const RaceOutcome& race) {
    const int32_t margin = score_margin(race);
    // A race without a margin is left out, so the races by margin can be fewer than the races
    // tallied.
    if (margin != NOT_KNOWN) by_margin[margin].add(race.picks[0]);
}

Tally& Tally::operator+=(const Tally& other) {
    races += other.races;
    starters += other.starters;
    random_wins += other.random_wins;
    for (std::size_t n = 0; n < picks.size(); ++n) picks[n] += other.picks[n];
    // A margin found only in the other tally gets a new entry, starting from zero.
    for (const auto& [margin, top] : other.by_margin) by_margin[margin] += top;
    for (std::size_t n = 0; n < exotics.size(); ++n) exotics[n] += other.exotics[n];
    favourite += other.favourite;
    top_against_favourite += other.top_against_favourite;
    overlays += other.overlays;
    return *this;
}

}  // namespace dorb::backtest
