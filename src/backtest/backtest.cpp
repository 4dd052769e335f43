/*
 * Judges race files against their own results and gathers the counts, overall and for each split
 * asked for. Judging is kept apart from counting: a file is loaded onto the shared card and summed
 * up in a verdict, and the counting works from that verdict alone. Splits have to be asked for
 * before the races are counted, because a section receives only races added after it. Once the
 * last race is in, finish() must run before margin groups are read, since their edges depend on
 * all the races.
 */
#include "backtest/backtest.h"

#include <algorithm>

#include "backtest/past_race_share.h"
#include "backtest/race_pricing.h"
#include "card/race_file.h"

namespace dorb::backtest {

void Backtest::split_by(Split split) {
    // Asking twice for the same split leaves one section, so its races are not tallied twice.
    const bool known = std::any_of(sections.begin(), sections.end(),
                                   [split](const Section& s) { return s.split == split; });
    if (!known && split != Split::none) sections.push_back({split, {}});
}

// The tests run in order of dependence: an outcome needs a loaded card, and the fault and rating
// are looked at only once there is an outcome. The first test that fails decides the status.
void judge_file(const std::string& name, const odds::OddsModel* model,
                predict::Prediction& prediction, FileVerdict& verdict) {
    const int32_t result = card::load_race_file(std::string_view(name));
    // The caller may reuse one verdict for many files, so what an earlier file left here is reset.
    verdict.unreadable_line = 0;
    verdict.half_with_past_races = false;
    if (result != 0) {
        verdict.status = result == -1 ? FileStatus::cannot_open : FileStatus::unreadable;
        verdict.unreadable_line = card::last_record_line();
    } else if (!outcome_of_card(verdict.race, prediction, model)) {
        verdict.status = FileStatus::no_results;
    } else if (!verdict.race.fault.empty()) {
        verdict.status = FileStatus::impossible;
    } else if (!verdict.race.rated()) {
        verdict.status = FileStatus::not_rated;
    } else {
        verdict.status = FileStatus::counted;
        verdict.half_with_past_races = half_the_starters_have_past_races();
    }
}

void Backtest::count(const FileVerdict& verdict) {
    tally(verdict);
    // Only a counted verdict has its race read; after a failed load, verdict.race was not filled
    // by that call.
    if (verdict.status == FileStatus::counted) keep_in_order(verdict.race);
}

void Backtest::tally(const FileVerdict& verdict) {
    switch (verdict.status) {
        case FileStatus::cannot_open:
        case FileStatus::unreadable:
            ++unreadable;
            break;
        case FileStatus::no_results:
            ++no_results;
            break;
        case FileStatus::impossible:
            ++impossible;
            break;
        case FileStatus::not_rated:
            ++not_rated;
            break;
        case FileStatus::counted:
            add_tallies(verdict.race);
            if (verdict.half_with_past_races) ++with_past_races;
            break;
    }
}

FileStatus Backtest::add_file(const std::string& name, predict::Prediction& prediction,
                              FileVerdict& verdict) {
    judge_file(name, model, prediction, verdict);
    count(verdict);
    return verdict.status;
}

// A favourite with post 0 means there is none, and its return is then NOT_KNOWN rather than a lost
// bet.
RaceReturns returns_of(const RaceOutcome& race) {
    return {race.date, bet_return(race.picks[0], WIN),
            race.favourite.post == 0 ? NOT_KNOWN : bet_return(race.favourite, WIN)};
}

void Backtest::add(const RaceOutcome& race) {
    add_tallies(race);
    keep_in_order(race);
}

void Backtest::keep_in_order(const RaceOutcome& race) {
    // When returns are not kept, an empty RaceReturns is passed and the overload below ignores it.
    if (keep_returns || race.odds.priced())
        keep_in_order(keep_returns ? returns_of(race) : RaceReturns{}, race.odds);
}

void Backtest::keep_in_order(const RaceReturns& race_returns, const RaceOdds& odds) {
    if (keep_returns) returns.push_back(race_returns);
    if (odds.priced()) add_to_sample(odds, priced_races);
}

void Backtest::add_tallies(const RaceOutcome& race) {
    overall.add(race);
    overall.add_margin(race);
    for (Section& section : sections) {
        // Margins are tallied by exact value for now, as the group edges are not known until
        // finish().
        if (section.split == Split::margin)
            by_margin_[score_margin(race)].add(race);
        else
            section.groups[group_of(section.split, race)].add(race);
    }
}

void Backtest::finish() {
    if (by_margin_.empty()) return;
    std::map<int32_t, int64_t> races_by_margin;
    // Races without a known margin do not shift the edges, yet the loop below still places them in
    // a group.
    for (const auto& [margin, tally] : by_margin_)
        if (margin != NOT_KNOWN)
            races_by_margin.emplace_hint(races_by_margin.end(), margin, tally.races);
    margin_edges = quarter_edges(races_by_margin);
    for (Section& section : sections) {
        if (section.split != Split::margin) continue;
        for (const auto& [margin, tally] : by_margin_)
            section.groups[margin_group(margin, margin_edges)] += tally;
    }
    // Emptying the map makes a second finish() return at once instead of adding the same tallies
    // again.
    by_margin_.clear();
}

// Groups below FEWEST_RACES_SHOWN are merged into one last row, so no race drops out of the table;
// a group exactly at the limit keeps its own row.
std::vector<std::pair<GroupKey, Tally>> shown_groups(const Section& section, bool all) {
    std::vector<std::pair<GroupKey, Tally>> shown;
    Tally folded;
    for (const auto& [key, tally] : section.groups) {
        if (all || tally.races >= FEWEST_RACES_SHOWN)
            shown.emplace_back(key, tally);
        else
            folded += tally;
    }
    if (folded.races > 0) shown.emplace_back(folded_group(), folded);
    return shown;
}

}  // namespace dorb::backtest
