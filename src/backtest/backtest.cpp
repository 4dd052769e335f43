#include "backtest/backtest.h"

#include "backtest/past_race_share.h"
#include "card/race_file.h"

namespace dorb::backtest {

FileStatus Backtest::add_file(const std::string& name, RaceOutcome& race) {
    const int32_t result = card::load_race_file(std::string_view(name));
    if (result != 0) {
        ++unreadable;
        return result == -1 ? FileStatus::cannot_open : FileStatus::unreadable;
    }
    if (!outcome_of_card(race)) {
        ++no_results;
        return FileStatus::no_results;
    }
    if (!race.fault.empty()) {
        ++impossible;
        return FileStatus::impossible;
    }
    if (!race.rated()) {
        ++not_rated;
        return FileStatus::not_rated;
    }
    add(race);
    if (half_the_starters_have_past_races()) ++with_past_races;
    return FileStatus::counted;
}

void Backtest::add(const RaceOutcome& race) {
    overall.add(race);
    if (split != Split::none) groups[group_of(split, race)].add(race);
}

}  // namespace dorb::backtest
