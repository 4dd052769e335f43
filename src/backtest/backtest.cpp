#include "backtest/backtest.h"

#include "card/race_file.h"
#include "util/file_units.h"

namespace dorb::backtest {

FileStatus Backtest::add_file(const std::string& name, RaceOutcome& race) {
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    int32_t result = 0;
    card::READ_FILE(result, unit, std::string_view(name));
    if (result != 0) {
        ++unreadable;
        return result == -1 ? FileStatus::cannot_open : FileStatus::unreadable;
    }
    if (!outcome_of_card(race)) {
        ++no_results;
        return FileStatus::no_results;
    }
    add(race);
    return FileStatus::counted;
}

void Backtest::add(const RaceOutcome& race) {
    overall.add(race);
    if (split != Split::none) groups[group_of(split, race)].add(race);
}

}  // namespace dorb::backtest
