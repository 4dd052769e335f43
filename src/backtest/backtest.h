#pragma once
// A backtest over many race files: each file with results predicted afresh and added to the
// figures of the whole run and of its group; the files passed over counted by reason.

#include <cstdint>
#include <map>
#include <string>

#include "backtest/grouping.h"
#include "backtest/race_outcome.h"
#include "backtest/tally.h"

namespace dorb::backtest {

enum class FileStatus { counted, no_results, cannot_open, unreadable };

struct Backtest {
    Split split = Split::none;
    Tally overall;
    std::map<GroupKey, Tally> groups;  // empty without a split
    int32_t no_results = 0;
    int32_t unreadable = 0;  // could not be opened or read as a race file

    // Reads the race file, predicts it and counts it; race holds its outcome when counted.
    FileStatus add_file(const std::string& name, RaceOutcome& race);
    void add(const RaceOutcome& race);
};

}  // namespace dorb::backtest
