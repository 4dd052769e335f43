/*
 * Turns the charts of a run into one write for each race file. race_files comes first and groups
 * the chart races by file name; write_race_files then records or creates each file, commits them
 * in one batch and updates the list of created files. The results stay in each RaceFile's outcome,
 * which created_totals adds up, so it has to run last. A RaceFile holds indexes into the charts,
 * so the same charts must be passed to both steps.
 */
#include "results/results_run.h"

#include <unordered_map>

#include "results/created_files.h"
#include "results/horse_index.h"
#include "util/file_units.h"

namespace dorb::results {

namespace {

using Kind = RaceOutcome::Kind;

constexpr std::size_t NOT_IN_BATCH = static_cast<std::size_t>(-1);

bool made_from_charts(Kind kind) {
    return kind == Kind::created || kind == Kind::rebuilt;
}

RaceOutcome write_one(const std::vector<Chart>& charts, const RaceFile& file, RunMode mode,
                      const HorseIndex& horses, bool ours) {
    const Chart& chart = charts[file.chart];
    const ChartRace& race = chart.races[file.race];
    const bool exists = util::file_exists(std::string_view(file.path));
    // A file that exists is made again only in rebuild mode and only if it is ours; otherwise the
    // results are recorded into it, so changes made by the user are not replaced by a new card.
    if (mode != RunMode::record && (!exists || (ours && mode == RunMode::rebuild))) {
        RaceOutcome outcome = create_race(chart, race, horses, file.path);
        if (exists && outcome.kind == Kind::created) outcome.kind = Kind::rebuilt;
        return outcome;
    }
    return record_race(race, file.path);
}

}  // namespace

std::vector<RaceFile> race_files(const std::vector<Chart>& charts, const std::string& directory) {
    std::vector<RaceFile> files;
    std::unordered_map<std::string, std::size_t> index;
    const std::string folder =
        directory.empty() || directory.back() == '/' ? directory : directory + "/";
    for (std::size_t c = 0; c < charts.size(); ++c) {
        for (std::size_t r = 0; r < charts[c].races.size(); ++r) {
            std::string name = race_file_path(charts[c], charts[c].races[r], "");
            // The map holds positions, not pointers, because files may move its elements as it
            // grows. A race met again keeps its first place in the order but takes the later chart
            // and race.
            const auto [found, added] = index.try_emplace(name, files.size());
            if (added) {
                RaceFile& file = files.emplace_back();
                file.path = folder + name;
                file.name = std::move(name);
            }
            RaceFile& file = files[found->second];
            file.chart = c;
            file.race = r;
            ++file.times;
        }
    }
    return files;
}

bool write_race_files(const std::vector<Chart>& charts, std::vector<RaceFile>& files, RunMode mode,
                      const std::string& directory) {
    CreatedFiles created(directory);
    HorseIndex horses;
    if (mode != RunMode::record) {
        // Every race is added and the index sorted before the first file is made, so each new file
        // can draw on all the charts of the run.
        for (const RaceFile& file : files)
            horses.add_race(charts[file.chart], charts[file.chart].races[file.race]);
        horses.sort();
    }
    // One batch for the run: it holds a bounded number of files open by itself.
    std::vector<std::size_t> batch_index;
    std::vector<bool> ours;
    util::ReplaceBatch batch;
    for (RaceFile& file : files) {
        // As this program last wrote it: no change of the user's is in it.
        ours.push_back(created.unchanged(file.name));
        // Growth of the batch shows that this file was put in it: if the size goes from 3 to 4,
        // the file is item 3.
        const std::size_t before = batch.size();
        file.outcome = write_one(charts, file, mode, horses, ours.back());
        batch_index.push_back(batch.size() > before ? before : NOT_IN_BATCH);
    }
    batch.commit();
    for (std::size_t i = 0; i < files.size(); ++i) {
        RaceFile& file = files[i];
        const std::size_t at = batch_index[i];
        if (at == NOT_IN_BATCH) continue;
        // A file can be saved into the batch and still fail here, so the outcome is final only
        // after the commit.
        if (!batch.committed(at)) {
            file.outcome.kind = Kind::write_failed;
        } else if (made_from_charts(file.outcome.kind) || ours[i]) {
            // A file of ours that only had results recorded stays on the list as newly written;
            // any other recorded file is taken off it.
            created.written(file.name);
        } else {
            created.forget(file.name);
        }
    }
    return created.save();
}

CreatedTotals created_totals(const std::vector<RaceFile>& files) {
    CreatedTotals totals;
    for (const RaceFile& file : files) {
        if (!made_from_charts(file.outcome.kind)) continue;
        ++totals.races;
        totals.starters += file.outcome.horses;
        totals.with_past_races += file.outcome.with_past_races;
    }
    return totals;
}

}  // namespace dorb::results
