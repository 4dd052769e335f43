#pragma once
// One run of dorb-results over the charts it has read: each race file the charts name, once,
// has its results recorded, or is made from the charts alone; the files are committed together
// and the folder's list of the files made from charts is kept up to date.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "results/chart.h"
#include "results/race_results.h"

namespace dorb::results {

enum class RunMode {
    record,   // results into the race files there are
    create,   // and a race file made from the charts for each race without one
    rebuild,  // and the files made so before, unchanged since, made again
};

// A race file of the run, written once with the last chart race that names it.
struct RaceFile {
    std::string name;  // without the folder
    std::string path;
    std::size_t chart = 0;  // the last chart race for it
    std::size_t race = 0;
    int32_t times = 0;  // how often the charts give the race
    RaceOutcome outcome;
};

// Each race file once, in the order the charts first name it.
std::vector<RaceFile> race_files(const std::vector<Chart>& charts, const std::string& directory);

// Writes every race file as the mode says; false when the list of the files made from charts
// could not be written (the race files are then written all the same).
bool write_race_files(const std::vector<Chart>& charts, std::vector<RaceFile>& files, RunMode mode,
                      const std::string& directory);

struct CreatedTotals {
    int32_t races = 0;
    int64_t starters = 0;
    int64_t with_past_races = 0;
};
// Of the race files made from the charts (created or rebuilt).
CreatedTotals created_totals(const std::vector<RaceFile>& files);

}  // namespace dorb::results
