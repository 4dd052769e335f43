#pragma once
// Splitting a backtest's races by a property of the race (its track, class, distance, field
// size, surface, or how far the top pick stood clear of the second) or of its top pick (its
// jockey, trainer, final odds, or the days since its last race).

#include <compare>
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/race_outcome.h"

namespace dorb::backtest {

enum class Split {
    none,
    track,
    race_class,
    distance,
    field,
    jockey,
    trainer,
    surface,
    odds,
    layoff,
    margin
};

// The split named on the command line ("track", "class", ..., "margin"); false for any other
// name.
bool split_named(std::string_view name, Split& split);
// The names split_named takes, for a message: "track, class, ... or margin".
std::string split_choices();
// The column title of a split's groups.
std::string_view split_title(Split split);
// The split in a heading: "by track", "by field size".
std::string_view split_phrase(Split split);
// The report's width for a group's label: names need more than tracks and classes.
int32_t split_label_width(Split split);

// Groups are listed by order, then by label: tracks alphabetically, classes by their code,
// distances by their yards, fields by their size, bands from the lowest; a group of what is not
// known after the rest, and the groups folded together last of all.
struct GroupKey {
    int32_t order = 0;
    std::string label;
    auto operator<=>(const GroupKey&) const = default;
};

inline constexpr int32_t NOT_KNOWN_ORDER = 1'000'000;
// Groups of fewer races than this are folded into one line unless every group is asked for.
inline constexpr int32_t FEWEST_RACES_SHOWN = 10;
GroupKey folded_group();

// The margin split's group follows the edges drawn from the data (margin_edges); the others
// ignore them.
GroupKey group_of(Split split, const RaceOutcome& race, std::span<const int32_t> margin_edges = {});

// The margin split's group of a score margin (NOT_KNOWN: the second pick unrated).
GroupKey margin_group(int32_t margin, std::span<const int32_t> margin_edges);

// The lower edges of the second, third and fourth quarters of the races by their margins (the
// races of each margin, at least one), so that each band holds about a quarter of the races; an
// edge that would leave a band empty is left out. Counted by margin, not race by race: a run's
// races can be many, its margins are few.
std::vector<int32_t> quarter_edges(const std::map<int32_t, int64_t>& races_by_margin);

}  // namespace dorb::backtest
