// The prediction's cost: one full field rated on the card (the whole prediction, and the engine
// alone), and the batch tool's work over a folder of saved races, in process and as the tool,
// as log sections and as priced rows (--csv).
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "card/bookkeeping.h"
#include "card/labels.h"
#include "card/race_card.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "engine/field_ratings.h"
#include "engine/running_time.h"
#include "odds/odds_line.h"
#include "predict/field_odds.h"
#include "predict/log_section.h"
#include "predict/odds_csv.h"
#include "predict/prediction.h"
#include "race_cards.h"
#include "util/dates.h"
#include "util/file_units.h"

namespace {

using namespace dorb;
using bench::fill_race;
using card::RACE_CARD;
namespace fs = std::filesystem;

constexpr int32_t FOLDER_RACES = 50;

// The races look up their tracks in the current directory; the directory goes when the
// benchmarks end.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "dorb-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        std::ofstream(path_ / card::TRACK_REFERENCE_FILE)
            << "AQU Aqueduct\nBEL Belmont Park\nSAR Saratoga\n";
        fs::current_path(path_);
    }
    ~ScratchDirectory() {
        util::close_all_files();
        fs::current_path(path_.parent_path());
        fs::remove_all(path_);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

const ScratchDirectory& scratch_directory() {
    static ScratchDirectory directory;
    return directory;
}

const card::RaceCard& full_field() {
    static const card::RaceCard saved = [] {
        scratch_directory();
        fill_race(1, card::ENTRY_SLOTS, card::PACELINES);
        return RACE_CARD;
    }();
    return saved;
}

// What the prediction does when asked: compact, rate, order, list, restore. Each pass starts
// from the saved card; the copy (12 KB, about 0.2 us) stays in the timing, pausing costs more.
void BM_RateFullField(benchmark::State& state) {
    const card::RaceCard& saved = full_field();
    static predict::Prediction prediction;
    for (auto _ : state) {
        RACE_CARD = saved;
        predict::predict_race(RACE_CARD, prediction);
        benchmark::DoNotOptimize(prediction);
    }
}
BENCHMARK(BM_RateFullField)->Unit(benchmark::kMicrosecond);

// The whole prediction of the full field with its log section written (to /dev/null): the
// listing, the past-race table and the UTF-8 log text.
void BM_PredictFullFieldWithLog(benchmark::State& state) {
    const card::RaceCard& saved = full_field();
    static predict::Prediction prediction;
    int32_t output = 0;
    util::NEXT_AVAILABLE_UNIT(output);
    util::open_file(output, "/dev/null", util::FileMode::truncate_create);
    for (auto _ : state) {
        predict::predict_race(saved, prediction);
        if (predict::write_log_section(output, prediction) != util::IoStatus::ok) {
            state.SkipWithError("the log section could not be written");
            break;
        }
    }
    util::close_file(output);
}
BENCHMARK(BM_PredictFullFieldWithLog)->Unit(benchmark::kMicrosecond);

// The engine alone: the ratings of every entry, with nothing listed.
void BM_RateFullFieldEngineOnly(benchmark::State& state) {
    const card::RaceCard& saved = full_field();
    static engine::FieldRatings ratings;
    for (auto _ : state) {
        engine::rate_field(saved, ratings);
        benchmark::DoNotOptimize(ratings);
    }
}
BENCHMARK(BM_RateFullFieldEngineOnly)->Unit(benchmark::kMicrosecond);

// Fifty saved races of 6 to 20 entries with 3 to 10 pacelines, some with a scratched entry,
// written once into the scratch directory; their names in folder order.
const std::vector<std::string>& race_folder() {
    static const std::vector<std::string> names = [] {
        scratch_directory();
        std::vector<std::string> written;
        for (int32_t race = 1; race <= FOLDER_RACES; ++race) {
            const int32_t entries = 6 + (race * 7) % 15;
            fill_race(race, entries, 3 + race % 8);
            if (race % 3 == 0) RACE_CARD.set_scratched(1 + race % entries, true);
            util::Text<card::RACE_FILE_NAME_LENGTH> name;
            card::CONSTRUCT_FILE_NAME(name);
            int32_t unit = 0;
            util::NEXT_AVAILABLE_UNIT(unit);
            int32_t result = 0;
            card::WRITE_FILE(result, unit, name);
            if (result != 0) return std::vector<std::string>{};
            written.emplace_back(name.data(), name.size());
        }
        return written;
    }();
    return names;
}

void report_per_file(benchmark::State& state, std::size_t files) {
    const auto done = static_cast<double>(state.iterations() * files);
    state.counters["per_file"] =
        benchmark::Counter(done, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// What the tool does with one file; false when it could not be read or its section written.
bool predict_file(const std::string& name, int32_t output) {
    static predict::Prediction prediction;
    static card::RaceCard running;
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    int32_t result = 0;
    card::READ_FILE(result, unit, std::string_view(name));
    if (result != 0) return false;
    predict::predict_race(card::race_to_predict(running), prediction);
    return predict::write_log_section(output, prediction) == util::IoStatus::ok;
}

// The tool's loop over the folder, in process, the log sections going to /dev/null.
void BM_DorbPredictFolder(benchmark::State& state) {
    const std::vector<std::string>& names = race_folder();
    if (names.empty()) {
        state.SkipWithError("the race files could not be written");
        return;
    }
    int32_t output = 0;
    util::NEXT_AVAILABLE_UNIT(output);
    util::open_file(output, "/dev/null", util::FileMode::truncate_create);
    for (auto _ : state) {
        for (const std::string& name : names) {
            if (!predict_file(name, output)) {
                state.SkipWithError("a race file could not be predicted");
                break;
            }
        }
    }
    util::close_file(output);
    report_per_file(state, names.size());
}
BENCHMARK(BM_DorbPredictFolder)->Unit(benchmark::kMillisecond);

// The built tool beside this benchmark's directory: build/<preset>/dorb-predict.
fs::path predict_tool() {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    return error ? fs::path{} : self.parent_path().parent_path() / "dorb-predict";
}

// The real tool spawned once over the folder with the options: start-up, the track list and
// every file.
void spawn_over_folder(benchmark::State& state, const char* options) {
    const std::vector<std::string>& names = race_folder();
    const fs::path tool = predict_tool();
    if (names.empty() || ::access(tool.c_str(), X_OK) != 0) {
        state.SkipWithError("no dorb-predict beside the benchmarks, or no race files");
        return;
    }
    // The names are the tool's own pattern of letters, digits and '.', safe unquoted.
    std::string command = "'";
    command.append(tool.string()).append("' ").append(options);
    for (const std::string& name : names) command.append(" ").append(name);
    command.append(" >/dev/null");
    for (auto _ : state) {
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("dorb-predict failed");
            break;
        }
    }
    report_per_file(state, names.size());
}

void BM_DorbPredictFolderSpawned(benchmark::State& state) {
    spawn_over_folder(state, "");
}
BENCHMARK(BM_DorbPredictFolderSpawned)->Unit(benchmark::kMillisecond)->UseRealTime();

// A fitted line for the rows: DORB.odds as dorb-backtest --fit writes it, in the scratch
// directory, for the spawned tool.
const odds::OddsModel& fitted_line() {
    static const odds::OddsModel model = [] {
        scratch_directory();
        std::ofstream("DORB.odds") << "DORB odds 1\nraces 5000\nb 0.0125\nlog_likelihood -9800\n"
                                      "morning_line_races 4800\nmorning_line_a 0.9\n"
                                      "morning_line_b 0.006\nmorning_line_log_likelihood -9300\n";
        odds::OddsModel line;
        line.score_only = {0.0, 0.0125, 5000, -9800.0};
        line.with_morning_line = {0.9, 0.006, 4800, -9300.0};
        return line;
    }();
    return model;
}

// --csv in process: each file predicted without its past-race table, its field priced and its
// rows written (to /dev/null).
void BM_DorbPredictFolderCsv(benchmark::State& state) {
    const std::vector<std::string>& names = race_folder();
    if (names.empty()) {
        state.SkipWithError("the race files could not be written");
        return;
    }
    const odds::OddsModel& model = fitted_line();
    static predict::Prediction prediction;
    static predict::FieldOdds field;
    std::string rows;
    int32_t output = 0;
    util::NEXT_AVAILABLE_UNIT(output);
    util::open_file(output, "/dev/null", util::FileMode::truncate_create);
    for (auto _ : state) {
        for (const std::string& name : names) {
            if (card::load_race_file(std::string_view(name)) != 0) {
                state.SkipWithError("a race file could not be read");
                break;
            }
            card::arrange_by_post_position();
            predict::predict_race(RACE_CARD, prediction, predict::PastRaceTable::left_out);
            predict::list_field(RACE_CARD, prediction, field);
            predict::price_field(&model, field);
            rows.clear();
            predict::append_csv_rows(rows, name, RACE_CARD, field, 2027);
            const std::span<char> room = util::write_space(output, rows.size());
            if (room.size() < rows.size()) {
                state.SkipWithError("the rows could not be written");
                break;
            }
            std::memcpy(room.data(), rows.data(), rows.size());
            util::add_written(output, rows.size());
        }
    }
    util::close_file(output);
    report_per_file(state, names.size());
}
BENCHMARK(BM_DorbPredictFolderCsv)->Unit(benchmark::kMillisecond);

// The same with --csv, DORB.odds read from the scratch directory.
void BM_DorbPredictFolderCsvSpawned(benchmark::State& state) {
    fitted_line();
    spawn_over_folder(state, "--csv");
}
BENCHMARK(BM_DorbPredictFolderCsvSpawned)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
