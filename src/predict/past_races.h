#pragma once
// The log's table of every running entry's past races: how long ago, how much shorter or
// longer, the speed ratio with and without the weight carried, how much more weight today.

#include <cstdint>
#include <span>
#include <string_view>

#include "card/race_card.h"
#include "engine/running_time.h"
#include "predict/listing_line.h"

namespace dorb::predict {

// An empty line before each entry, then one line per past race.
inline constexpr int32_t PAST_RACE_LINES = card::ENTRY_SLOTS * (card::PACELINES + 1);

// The header line.
inline constexpr Line PAST_RACE_HEADER = [] {
    Line line;
    const auto put = [&line](std::size_t first, std::string_view title) {
        for (std::size_t i = 0; i < title.size(); ++i) line[first - 1 + i] = title[i];
    };
    put(32, "Date");
    put(41, "Days");
    put(50, "Dst");
    put(59, "SR");
    put(66, "Wgt");
    put(74, "SR+");
    return line;
}();
// The lines of every entry slot that is not scratched and has past races, in slot order, each
// entry's races most recent first; the standard times are looked up in the caller's memo.
void past_race_lines(const card::RaceCard& card, std::span<Line, PAST_RACE_LINES> lines,
                     int32_t& count, engine::StandardTimes& standard_times);
// The column of the bracket after a race's last figure, where its line ends.
inline constexpr std::size_t PAST_RACE_LINE_END = 77;
// Where the race columns start. Before them an entry's first line holds its post position and
// name, every other line blanks; from them on a line holds only printable ASCII.
inline constexpr std::size_t PAST_RACE_COLUMNS_FIRST = 29;
// One of those lines up to its last non-blank character, known without a search: a race's line
// ends with the bracket after its last figure, the line before an entry's races is blank.
inline util::TextView logged_past_race(const Line& line) {
    return line[PAST_RACE_LINE_END - 1] == ')' ? line.sub(1, PAST_RACE_LINE_END) : util::TextView{};
}

}  // namespace dorb::predict
