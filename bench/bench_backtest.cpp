// The backtest's cost per race file: read, laid out, the horses that did not start left out,
// predicted and added up. A folder of full fields with results is written once; the per-file
// figure times 100,000 is what a season's folder costs.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "backtest/backtest.h"
#include "backtest/race_files.h"
#include "card/track_file.h"
#include "util/file_units.h"

namespace {

namespace fs = std::filesystem;
using namespace dorb;

constexpr int32_t FOLDER_RACES = 2000;
constexpr int32_t DAY = 34134;  // June 15, 1993

std::string line(const char* format, auto... values) {
    char text[160];
    std::snprintf(text, sizeof text, format, values...);
    return std::string(text) + '\n';
}

// Race r: 6 to 14 entries with 4 to 10 pacelines each; every seventh race has a horse that did
// not start. Finishes follow the post positions turned by the race number; the horse that did
// not start leaves its place to the one that would have been last.
std::string race_file_text(int32_t r) {
    const int32_t entries = 6 + r % 9;
    const int32_t pacelines = 4 + r % 7;
    std::string text = line("%-3s%12d%12d%12d%12d%12d%12d", r % 2 ? "AQU" : "BEL", DAY - r % 90,
                            1 + r % 10, 1320, 2 + r % 2, 12500, entries);
    for (int32_t post = 1; post <= entries; ++post) {
        const int32_t form = (post * 7 + r) % 11;
        text += line("%3d  Runner %02d-%-8d %7d%7d%7d%7d%7d%7d%7d%7d%7d%7d%7d%7d%7d%7d%7d", post,
                     post, r, 112 + form, 1 + post % 5, 3 + post % 4, 4 + form, 6, form % 3, 1, 1,
                     1, 1, 1, 5000 + 900 * form, 8000, 0, pacelines);
        for (int32_t k = 1; k <= pacelines; ++k) {
            const int32_t finish = 1 + (form + k) % 9;
            text += line("%10d  %-3s%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d", DAY - r % 90 - 12 * k,
                         k % 2 ? "AQU" : "BEL", 1320, 1, 2, 12500, 116, 1 + form % 8, 1 + k % 8,
                         finish, 100 * (finish - 1), 6660 + 20 * (form % 5), 78 + form);
        }
        int32_t finish = 1 + (post + r) % entries;
        if (r % 7 == 0 && post == 2) finish = 0;
        if (r % 7 == 0 && finish == entries) finish = 1 + (2 + r) % entries;
        text +=
            line("%8d%8.2f%8.2f%8.2f", finish, finish == 1 ? 7.40 : 0.0,
                 finish >= 1 && finish <= 2 ? 4.20 : 0.0, finish >= 1 && finish <= 3 ? 3.00 : 0.0);
    }
    return text + line("%10.2f%10.2f%10.2f", 40.20, 210.60, 1180.00);
}

// The folder lives in a scratch directory, the current directory while the benchmarks run.
class RaceFolder {
  public:
    RaceFolder() {
        std::string pattern = (fs::temp_directory_path() / "dorb-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        fs::current_path(path_);
        std::ofstream(fs::path(card::TRACK_REFERENCE_FILE)) << "AQU Aqueduct\nBEL Belmont Park\n";
        fs::create_directory("races");
        for (int32_t r = 1; r <= FOLDER_RACES; ++r) {
            char name[32];
            std::snprintf(name, sizeof name, "races/%s%05d.%02d", r % 2 ? "AQU" : "BEL", r,
                          r % 100);
            std::ofstream(name) << race_file_text(r);
        }
        backtest::RaceFileWalk walk({"races"});
        for (std::string file; walk.next(file);) files_.push_back(file);
    }
    ~RaceFolder() {
        util::close_all_files();
        fs::current_path(path_.parent_path());
        fs::remove_all(path_);
    }
    const std::vector<std::string>& files() const { return files_; }

  private:
    fs::path path_;
    std::vector<std::string> files_;
};

const RaceFolder& race_folder() {
    static const RaceFolder folder;
    return folder;
}

void BM_BacktestFolder(benchmark::State& state) {
    const std::vector<std::string>& files = race_folder().files();
    static backtest::FileVerdict verdict;
    static predict::Prediction prediction;
    for (auto _ : state) {
        static backtest::Backtest run;
        run = backtest::Backtest{};
        run.split_by(backtest::Split::track);
        for (const std::string& file : files) run.add_file(file, prediction, verdict);
        if (run.overall.races != FOLDER_RACES) {
            state.SkipWithError("a race file was not counted");
            break;
        }
        benchmark::DoNotOptimize(run);
    }
    state.counters["per_file"] =
        benchmark::Counter(static_cast<double>(state.iterations() * files.size()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BacktestFolder)->Unit(benchmark::kMillisecond);

}  // namespace
