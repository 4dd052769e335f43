// A whole card of 14 races and 190 horses (about 1 MB, generated here): read, mapped, and
// imported to race files.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "import/card_file.h"
#include "import/card_import.h"
#include "import/race_mapping.h"

namespace {

using namespace dorb;

constexpr int RACES = 14;
constexpr int HORSES = 190;

// Forms one line of CARD_FIELDS comma-separated fields, numbered from 1. The branches pick out the
// fields that need a particular form; text fields bring their own quotes, numbers go in bare.
std::string card_line(int race, int post) {
    std::string line;
    line.reserve(8000);
    char field[64];
    for (int number = 1; number <= import::CARD_FIELDS; ++number) {
        if (number > 1) line += ',';
        // Runs from 1 to 10 over fields 256 to 265, the one block that uses it; below 256 the
        // remainder can be negative, and the value is ignored.
        const int k = (number - 256) % 10 + 1;  // the past race of a block field
        if (number == 1) {
            line += "\"CD\"";
        } else if (number == 2) {
            line += "20250925";
        } else if (number == 3) {
            std::snprintf(field, sizeof field, "%d", race);
            line += field;
        } else if (number == 4) {
            std::snprintf(field, sizeof field, "%d", post);
            line += field;
        } else if (number == 9 || (number >= 1086 && number < 1096)) {
            line += "\"C\"";
        } else if (number == 45) {
            std::snprintf(field, sizeof field, "\"HORSE NUMBER %d-%d\"", race, post);
            line += field;
        } else if (number >= 256 && number < 266) {
            // Newest first: field 256 has k = 1 and gives 20250829, field 265 has k = 10 and gives
            // 20250820, all before the card's own date of 20250925.
            std::snprintf(field, sizeof field, "202508%02d", 30 - k);
            line += field;
        } else if (number >= 286 && number < 296) {
            line += "\"CD\"";
        } else if (number >= 1036 && number < 1046) {
            line += "71.37";
        } else if (number >= 746 && number < 756) {
            line += "2.35";
        } else {
            // Numbers everywhere else, as a real line is full of them.
            std::snprintf(field, sizeof field, "%d", (number * 7 + post) % 1000);
            line += field;
        }
    }
    return line + "\r\n";
}

// Built on the first call and shared by both benchmarks.
const std::string& card_bytes() {
    static const std::string bytes = [] {
        std::string all;
        for (int h = 0; h < HORSES; ++h) {
            // Integer division spreads the 190 horses in runs of 13 or 14 and keeps the lines of a
            // race together: h = 13 is still in race 1, h = 14 is in race 2, and h = 189 is in
            // race 14.
            const int race = h * RACES / HORSES + 1;
            all += card_line(race, h - (race - 1) * HORSES / RACES + 1);
        }
        return all;
    }();
    return bytes;
}

void BM_ReadAndMapCard(benchmark::State& state) {
    std::vector<import::Warning> warnings;
    for (auto _ : state) {
        import::Card card;
        import::CardError error;
        if (!card.parse(util::FileBytes(card_bytes()), error)) state.SkipWithError("the card did not parse");
        for (const import::CardRace& race : card.races()) {
            // One list serves all the races, so it is emptied before each; otherwise the warnings
            // would pile up over the iterations.
            warnings.clear();
            import::map_race(race, warnings);
        }
        benchmark::DoNotOptimize(card);
    }
    // Each iteration parses the whole card once, so the rate is in bytes of card text.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * card_bytes().size()));
}
BENCHMARK(BM_ReadAndMapCard)->Unit(benchmark::kMillisecond);

void BM_ImportCardToRaceFiles(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / "dorb-bench-import";
    std::filesystem::create_directories(folder);
    const std::string card_file = (folder / "CDX0925.DRF").string();
    std::FILE* out = std::fopen(card_file.c_str(), "wb");
    std::fwrite(card_bytes().data(), 1, card_bytes().size(), out);
    // Closing flushes the buffered text, so that the import, which opens the file by its name,
    // finds the whole card.
    std::fclose(out);
    const import::ImportOptions options{folder.string(), true};
    for (auto _ : state) {
        import::CardImport result;
        if (!import::import_card(card_file.c_str(), options, result))
            state.SkipWithError("the card did not import");
    }
    // The card file lies in the same folder, so it goes too.
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ImportCardToRaceFiles)->Unit(benchmark::kMillisecond);

}  // namespace
