#pragma once
// Puts one chart race's results into the race card and its race file.

#include <cstdint>
#include <string>
#include <vector>

#include "results/chart.h"
#include "results/horse_index.h"

namespace dorb::results {

// What became of one chart race.
struct RaceOutcome {
    enum class Kind {
        recorded,
        created,  // from the charts alone
        rebuilt,  // made again from the charts, in place of the file this program made
        no_race_file,
        no_starters,  // none the charts give could be in a race file: none was made
        unreadable_file,
        no_horse_matched,
        write_failed
    };
    Kind kind = Kind::recorded;
    std::string file;                        // the race file's path
    int32_t horses = 0;                      // entries of the race file
    int32_t matched = 0;                     // of them, found in the chart
    int32_t with_past_races = 0;             // of them, with at least one past race
    std::vector<std::string> did_not_start;  // "post name" of the horses not in the chart
    std::vector<std::string> problems;       // what did not match, or was held back
};

// Sets FINISH_POSITION, RESULT_AMOUNT and RACE_RESULT_AMOUNT of the running entries in slots
// 1..ENTRY_COUNT of the card as READ_FILE left it, and nothing else. A chart horse is found by
// post position confirmed by name, else by name alone. A horse of the card not in the chart did
// not start (finish 0), unless some chart horse found no match: then it stays not known, unless
// the chart lists it as scratched.
// An amount that the race file could not hold is not known, with a problem noted. When no
// horse is found the chart is not of this race: the card is left as it is (no_horse_matched).
void apply_results(const ChartRace& race, RaceOutcome& outcome);

// The race file of the chart race in directory.
std::string race_file_path(const Chart& chart, const ChartRace& race, const std::string& directory);
// Reads the race file, applies the results and, when a horse was found, writes it back whole.
RaceOutcome record_race(const ChartRace& race, const std::string& file);
// Makes the race file from the chart race alone (map_chart_race), its results applied, and
// writes it whole; outcome kind is created unless it is write_failed, or no_starters when no
// starter can be in a race file (nothing is written then).
RaceOutcome create_race(const Chart& chart, const ChartRace& race, const HorseIndex& horses,
                        const std::string& file);

}  // namespace dorb::results
