#pragma once
// Splitting a backtest's races by a property of the race: its track, class, distance or the
// number of starters.

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "backtest/race_outcome.h"

namespace dorb::backtest {

enum class Split { none, track, race_class, distance, field };

// The split named on the command line ("track", "class", "distance", "field"); false for any
// other name.
bool split_named(std::string_view name, Split& split);
// The names split_named takes, for a message: "track, class, distance or field".
std::string split_choices();
// The column title of a split's groups.
std::string_view split_title(Split split);
// The split in a heading: "by track", "by field size".
std::string_view split_phrase(Split split);

// Groups are listed by order, then by label: tracks alphabetically, classes by their code,
// distances by their yards and fields by their size.
struct GroupKey {
    int32_t order = 0;
    std::string label;
    auto operator<=>(const GroupKey&) const = default;
};

GroupKey group_of(Split split, const RaceOutcome& race);

}  // namespace dorb::backtest
