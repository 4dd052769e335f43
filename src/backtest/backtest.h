#pragma once
// A backtest over many race files: each file with results predicted afresh and added to the
// figures of the whole run and of its group in each split; the files and races passed over
// counted by reason.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "backtest/grouping.h"
#include "backtest/race_outcome.h"
#include "backtest/tally.h"
#include "odds/odds_line.h"
#include "odds/race_sample.h"

namespace dorb::backtest {

enum class FileStatus { counted, no_results, not_rated, impossible, cannot_open, unreadable };

// What one race file came to, before it is counted.
struct FileVerdict {
    FileStatus status = FileStatus::cannot_open;
    // The outcome when counted, and the fault of impossible results.
    RaceOutcome race;
    int32_t unreadable_line = 0;  // the record that could not be read
    bool half_with_past_races = false;
};

// Reads the race file into the card, predicts it with the caller's prediction and prices it by
// the model (none: not priced); nothing is counted, so that files can be judged apart from the
// run that counts them.
void judge_file(const std::string& name, const odds::OddsModel* model,
                predict::Prediction& prediction, FileVerdict& verdict);

// The races of one split, by group.
struct Section {
    Split split = Split::none;
    std::map<GroupKey, Tally> groups;
};

// What the $2 win bets on the top pick and on the favourite brought back in one race, for the
// return over time; NOT_KNOWN where left out or, for the favourite, where it is not known.
struct RaceReturns {
    int32_t date = NOT_KNOWN;
    int32_t top_pick = NOT_KNOWN;
    int32_t favourite = NOT_KNOWN;
};

// The race's returns as the page keeps them.
RaceReturns returns_of(const RaceOutcome& race);

struct Backtest {
    Tally overall;
    std::vector<Section> sections;  // one per split asked for, in the order asked
    // Every group listed on its own, however few its races.
    bool all_groups = false;
    // The lower edges of the margin split's bands; drawn by finish() from every race's margin.
    std::vector<int32_t> margin_edges;
    // Kept only for the page, one a race, in the order the races were read.
    bool keep_returns = false;
    std::vector<RaceReturns> returns;
    int32_t no_results = 0;
    int32_t not_rated = 0;   // no starter had a score
    int32_t impossible = 0;  // results no race can have
    // Of the races counted, those where at least half the starters had a past race.
    int32_t with_past_races = 0;
    // Could not be opened or read as a race file: a file, a folder, a FIFO named like a race.
    int32_t unreadable = 0;
    // The odds line every race is priced by; none without a fit, and then no odds figures.
    const odds::OddsModel* model = nullptr;
    // The priced races, for the line's calibration over the run.
    odds::RaceSample priced_races;

    // Adds a section for the split; a split asked for twice is one section.
    void split_by(Split split);
    // Counts the file as judged; the races in the order of their files.
    void count(const FileVerdict& verdict);
    // What count adds up that comes out the same in any order: the files by kind and the
    // tallies, all whole numbers. A share of the files can be tallied apart and added in.
    void tally(const FileVerdict& verdict);
    // What a counted race adds that follows the order of the races: its returns for the page
    // (when kept) and, priced, its starters for the calibration.
    void keep_in_order(const RaceReturns& race_returns, const RaceOdds& odds);
    // A share tallied apart, as bytes between processes of the one program; add_share adds such
    // a share, made with the same splits, to these figures (false when the bytes are not one).
    void put_share(std::string& out) const;
    bool add_share(std::string_view bytes);
    // judge_file, then count.
    FileStatus add_file(const std::string& name, predict::Prediction& prediction,
                        FileVerdict& verdict);
    void add(const RaceOutcome& race);
    // Groups the races of the margin split in its bands, once every race is in.
    void finish();

  private:
    void add_tallies(const RaceOutcome& race);
    void keep_in_order(const RaceOutcome& race);
    // The races of the margin split by their margin (NOT_KNOWN: the second unrated) until the
    // bands are drawn: one tally a margin, however many races.
    std::map<int32_t, Tally> by_margin_;
};

// A section's groups as the report lists them: groups of fewer than FEWEST_RACES_SHOWN races
// folded into one "other" group at the end, unless all are asked for.
std::vector<std::pair<GroupKey, Tally>> shown_groups(const Section& section, bool all);

}  // namespace dorb::backtest
