// The prediction's cost: one full field rated on the card (the whole prediction, and the engine
// alone), and the batch tool's work over a folder of saved races, in process and as the tool.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include "card/labels.h"
#include "card/race_card.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "engine/field_ratings.h"
#include "engine/running_time.h"
#include "predict/log_section.h"
#include "predict/prediction.h"
#include "util/dates.h"
#include "util/file_units.h"

namespace {

using namespace dorb;
using card::RACE_CARD;
namespace fs = std::filesystem;

constexpr std::array<std::string_view, 3> TRACKS = {"AQU", "BEL", "SAR"};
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

int32_t today() {
    int32_t day_number = 0;
    int32_t year = 93;
    int32_t month = 6;
    int32_t day = 20;
    util::DATEED(day_number, year, month, day, util::DATEED_ENCODE);
    return day_number;
}

// A winner's time near the standard time, in whole fifths as the time editor keys them.
int32_t winner_time(int32_t distance, int32_t spread) {
    const float standard = engine::STANDARDIZED_TIME(static_cast<float>(distance));
    const int32_t fifths = static_cast<int32_t>(standard / 20.0F + 0.5F) + spread % 7 - 3;
    return fifths * card::HUNDREDTHS_PER_FIFTH;
}

void fill_paceline(card::RaceCard& c, int32_t i, int32_t k, int32_t v) {
    card::GET_TRACK_ID(c.PL_TRACK(i, k), TRACKS[v % TRACKS.size()]);
    c.PL_DATE(i, k) = c.TODAY_DATE - (6 * k - i % 5);  // 2 to 60 days back
    c.PL_DISTANCE(i, k) = card::DISTANCE_TABLE.code_at(6 + v % 8);
    c.PL_CONDITION(i, k) = v % 4 == 0 ? 0 : 1;
    c.PL_CLASS(i, k) = 2 + v % 2;
    c.PL_PRICE(i, k) = c.PL_CLASS(i, k) == 2 ? 10000 + 2500 * (v % 5) : 22000 + 1000 * (v % 8);
    c.PL_WEIGHT(i, k) = 112 + v % 9;
    c.PL_BREAK_CALL(i, k) = 1 + (5 * v) % 20;
    c.PL_STRETCH_CALL(i, k) = 1 + (3 * v) % 20;
    c.PL_FINISH_CALL(i, k) = 1 + (v + i) % 12;
    c.PL_LENGTHS(i, k) = 100 * (c.PL_FINISH_CALL(i, k) - 1) + 25 * (v % 4) + 25;
    c.PL_TIME(i, k) = winner_time(c.PL_DISTANCE(i, k), v);
    c.PL_SPEED_INDEX(i, k) = 75 + v % 25;
}

void fill_entry(card::RaceCard& c, int32_t i, int32_t pacelines, int32_t race) {
    c.POST_POSITION(i) = i;
    c.FILE_SLOT(i) = i;
    c.set_scratched(i, false);
    char name[card::NAME_LENGTH + 1];
    std::snprintf(name, sizeof name, "Runner %02d-%02d", race, i);
    c.ENTRY_NAME(i) = name;
    c.TODAY_WEIGHT(i) = 112 + (3 * i) % 10;
    c.ENTRY_SEX(i) = 1 + i % 5;
    c.ENTRY_AGE(i) = 3 + i % 4;
    c.FAVORITE_STREAK(i) = i % 3 == 0 ? 1 : 0;
    for (int32_t y = 1; y <= card::RECORD_YEARS; ++y) {
        c.RECORD_STARTS(i, y) = 4 * y + i % 6;
        c.RECORD_WINS(i, y) = (i + y) % 3;
        c.RECORD_PLACES(i, y) = i % 3;
        c.RECORD_SHOWS(i, y) = 1;
        c.RECORD_EARNINGS(i, y) = 12000 * y + 1500 * i;
    }
    c.PACELINE_COUNT(i) = pacelines;
    for (int32_t k = 1; k <= pacelines; ++k) fill_paceline(c, i, k, 7 * i + 3 * k + race);
}

// A claiming or allowance race of the given size on the card; race 1 varies nothing.
void fill_race(int32_t race, int32_t entries, int32_t pacelines) {
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);
    card::RaceCard& c = RACE_CARD;
    c.TODAY_TRACK = TRACKS[race % TRACKS.size()];
    c.TODAY_DATE = today() - race % 5;
    c.RACE_NUMBER = race;
    c.TODAY_DISTANCE = card::DISTANCE_TABLE.code_at(6 + race % 8);
    c.TODAY_CLASS = 2 + race % 2;
    c.TODAY_PRICE = c.TODAY_CLASS == 2 ? 12500 : 30000;
    c.AGE_GROUP = 3;
    c.PROGRAM_ENTRIES = entries;
    c.ENTRY_COUNT = entries;
    for (int32_t i = 1; i <= entries; ++i) fill_entry(c, i, pacelines, race);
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
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    int32_t result = 0;
    card::READ_FILE(result, unit, std::string_view(name));
    if (result != 0) return false;
    card::ARRANGE_BY_POST_POSITION();
    predict::predict_race(RACE_CARD, prediction);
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

// The real tool spawned once over the folder: start-up, the track list and every file.
void BM_DorbPredictFolderSpawned(benchmark::State& state) {
    const std::vector<std::string>& names = race_folder();
    const fs::path tool = predict_tool();
    if (names.empty() || ::access(tool.c_str(), X_OK) != 0) {
        state.SkipWithError("no dorb-predict beside the benchmarks, or no race files");
        return;
    }
    // The names are the tool's own pattern of letters, digits and '.', safe unquoted.
    std::string command = "'";
    command.append(tool.string()).append("'");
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
BENCHMARK(BM_DorbPredictFolderSpawned)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
