#pragma once
// A backtest over many race files: each file with results predicted afresh and added to the
// figures of the whole run and of its group; the files and races passed over counted by reason.

#include <cstdint>
#include <map>
#include <string>

#include "backtest/grouping.h"
#include "backtest/race_outcome.h"
#include "backtest/tally.h"

namespace dorb::backtest {

enum class FileStatus { counted, no_results, not_rated, impossible, cannot_open, unreadable };

struct Backtest {
    Split split = Split::none;
    Tally overall;
    std::map<GroupKey, Tally> groups;  // empty without a split
    int32_t no_results = 0;
    int32_t not_rated = 0;   // no starter had a score
    int32_t impossible = 0;  // results no race can have
    // Of the races counted, those where at least half the starters had a past race.
    int32_t with_past_races = 0;
    // Could not be opened or read as a race file: a file, a folder, a FIFO named like a race.
    int32_t unreadable = 0;

    // Reads the race file, predicts it and counts it; race holds its outcome when counted, and
    // the fault of impossible results.
    FileStatus add_file(const std::string& name, RaceOutcome& race);
    void add(const RaceOutcome& race);
};

}  // namespace dorb::backtest
