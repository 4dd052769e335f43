// Reading a race file into the card and laying it out by post position: a full field (20
// entries with 10 pacelines each) and an average race (8 with 4), written once into a scratch
// folder with their entries out of post-position order.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "card/race_file.h"

namespace {

using namespace dorb;
namespace fs = std::filesystem;

// A race of the given size in the saved layout; post positions run 20, 19, .. in the file.
std::string race_text(int32_t entries, int32_t pacelines) {
    char line[160];
    std::string text;
    std::snprintf(line, sizeof line, "AQU%12d%12d%12d%12d%12d%12d%12d%12d%12d\n", 34152, 5, 1320, 2,
                  12500, entries, entries, 3, 0);
    text += line;
    for (int32_t i = 1; i <= entries; ++i) {
        std::snprintf(line, sizeof line,
                      "%3d  Runner %-11d  %7d%7d%7d%7d%7d%7d%7d%7d%7d%7d%7d%7d%7d%7d%7d\n", 21 - i,
                      i, 112 + i % 9, 1 + i % 5, 3 + i % 4, 6 + i, 4, 1 + i % 3, 2, 1, 0, 1, 0,
                      12000 * i, 34567 + i, i % 3, pacelines);
        text += line;
        for (int32_t k = 1; k <= pacelines; ++k) {
            std::snprintf(line, sizeof line, "%10d  %-3s%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d%6d\n",
                          34152 - 6 * k, k % 2 ? "BEL" : "SA", 1210 + 110 * (k % 6), k % 2,
                          2 + k % 3, 10000 + 2500 * (i % 5), 112 + k % 9, 1 + (5 * k) % 12,
                          1 + (3 * i) % 12, 1 + (i + k) % 12, 25 * (i % 8), 7040 + 31 * k,
                          75 + (i + k) % 25);
            text += line;
        }
        std::snprintf(line, sizeof line, "%8d%8.2f%8.2f%8.2f\n", i, 5.4 * i, -1.0, 2.1);
        text += line;
    }
    return text + "      0.00     -1.00   1234.56\n";
}

// Each run writes its file into a scratch folder of its own, removed when the run ends.
void load(benchmark::State& state, int32_t entries, int32_t pacelines) {
    std::string folder = (fs::temp_directory_path() / "dorb-bench-XXXXXX").string();
    if (::mkdtemp(folder.data()) == nullptr) {
        state.SkipWithError("no scratch folder");
        return;
    }
    const std::string name = folder + "/AQU34152.05";
    std::ofstream(name) << race_text(entries, pacelines);
    for (auto _ : state) {
        if (card::load_race_file(std::string_view(name)) != 0) {
            state.SkipWithError("the race file could not be read");
            break;
        }
        card::arrange_by_post_position();
    }
    fs::remove_all(folder);
}

void BM_LoadFullRaceFile(benchmark::State& state) {
    load(state, 20, 10);
}
BENCHMARK(BM_LoadFullRaceFile)->Unit(benchmark::kMicrosecond);

void BM_LoadAverageRaceFile(benchmark::State& state) {
    load(state, 8, 4);
}
BENCHMARK(BM_LoadAverageRaceFile)->Unit(benchmark::kMicrosecond);

}  // namespace
