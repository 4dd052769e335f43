// A key's round trip on the paceline grid: the key read and decoded, the editor and the grid
// answering it, and the answer written to the terminal in one write. Reported per key.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "card/race_card.h"
#include "console/scripted_terminal.h"
#include "console/terminal.h"
#include "driver/main_screen.h"
#include "driver/program_options.h"
#include "fields/field_editors.h"
#include "fields/help.h"
#include "screens/screens.h"
#include "util/file_units.h"

namespace {

using namespace dorb;
using card::RACE_CARD;
namespace fs = std::filesystem;

constexpr int32_t ENTRY = 1;

console::ScriptedTerminal TERMINAL;

// The screen looks tracks up in the track list of the current directory; the directory goes
// when the benchmarks end.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern = (fs::temp_directory_path() / "dorb-bench-XXXXXX").string();
        path_ = ::mkdtemp(pattern.data());
        std::ofstream(path_ / "DORB.trk") << "AQU Aqueduct\nBEL Belmont Park\nSAR Saratoga\n";
        std::ofstream(path_ / "DORB.hlp") << "HELP\n/*Enter leaves the help.\n*/\n";
        fs::current_path(path_);
    }
    ~ScratchDirectory() {
        util::close_all_files();
        fs::current_path(path_.parent_path());
        fs::remove_all(path_);
    }

  private:
    fs::path path_;
};

// The program as it stands before its first screen: colour on, the frame drawn, a race whose
// entry 1 is being keyed in.
void start_program() {
    static bool started = false;
    if (started) return;
    started = true;
    static ScratchDirectory directory;
    console::set_terminal(&TERMINAL);
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);
    driver::ProgramOptions options;
    int32_t file_named = 0;
    driver::PROGRAM_INITIALIZATION(options, file_named);
    driver::Frame frame;
    driver::MAIN_SCREEN(frame, "", card::MISSING, card::MISSING);
    RACE_CARD.TODAY_TRACK = "AQU";
    RACE_CARD.TODAY_DISTANCE = 1320;
    RACE_CARD.TODAY_CLASS = 2;
    RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
    RACE_CARD.ENTRY_NAME(ENTRY) = "Ruffian";
}

void clear_pacelines() {
    for (int32_t k = 1; k <= card::PACELINES; ++k) {
        RACE_CARD.PL_DATE(ENTRY, k) = card::MISSING;
        RACE_CARD.PL_TRACK(ENTRY, k) = card::MISSING;
        RACE_CARD.PL_DISTANCE(ENTRY, k) = card::MISSING;
        RACE_CARD.PL_CONDITION(ENTRY, k) = card::MISSING;
        RACE_CARD.PL_CLASS(ENTRY, k) = card::MISSING;
        RACE_CARD.PL_PRICE(ENTRY, k) = card::MISSING;
    }
    RACE_CARD.PACELINE_COUNT(ENTRY) = 0;
}

// Ten pacelines keyed in as a user does, column by column, ending with OK. Every byte is a key.
constexpr std::string_view TEN_PACELINES[] = {
    // Dates: the first in full, the others month and day.
    "061093", "0601\r", "0520\r", "0512\r", "0501\r", "0420\r", "0410\r", "0401\r", "0320\r",
    "0310\r",
    // Tracks, distances, conditions.
    "aqu", "bel", "aqu", "sar", "aqu", "bel", "bel", "aqu", "aqu", "sar",  //
    "6", "7", "6", "8", "6", "6", "7", "8", "6", "6",                      //
    "f", "o", "f", "f", "f", "o", "f", "f", "f", "o",
    // Class and price, row by row.
    "c10000\r", "c12500\r", "c10000\r", "a\r", "c15000\r", "c10000\r", "c12500\r", "c10000\r",
    "a\r", "c15000\r",
    // OK.
    "\r"};

int64_t queue_ten_pacelines() {
    int64_t keys = 0;
    for (std::string_view part : TEN_PACELINES) {
        TERMINAL.queue_input(part);
        keys += static_cast<int64_t>(part.size());
    }
    return keys;
}

void report_per_key(benchmark::State& state, int64_t keys) {
    state.SetItemsProcessed(keys);
    state.counters["per_key"] = benchmark::Counter(
        static_cast<double>(keys), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Data entry from an empty grid to OK: the screen is drawn once per ~170 keys, as in use.
void BM_PacelineGridTyping(benchmark::State& state) {
    start_program();
    fields::DateReference dates;
    fields::HelpText help;
    int64_t keys = 0;
    for (auto _ : state) {
        clear_pacelines();
        TERMINAL.clear_output();
        keys += queue_ten_pacelines();
        fields::EditExit key = fields::EditExit::ACCEPTED;
        screens::PACELINE_SELECTION_SCREEN(key, help, ENTRY, dates);
        if (key != fields::EditExit::ACCEPTED || RACE_CARD.PACELINE_COUNT(ENTRY) != card::PACELINES) {
            state.SkipWithError("the keys did not fill the grid");
            break;
        }
    }
    report_per_key(state, keys);
}
BENCHMARK(BM_PacelineGridTyping);

// Moving to and fro between the date and the track of a full grid: the answer to each key (the
// field left, the track looked up, the next field entered); the screen is drawn once per run.
void BM_PacelineGridMoves(benchmark::State& state) {
    start_program();
    fields::DateReference dates;
    fields::HelpText help;
    clear_pacelines();
    queue_ten_pacelines();
    fields::EditExit key = fields::EditExit::ACCEPTED;
    screens::PACELINE_SELECTION_SCREEN(key, help, ENTRY, dates);
    const int64_t moves = state.range(0);
    int64_t keys = 0;
    for (auto _ : state) {
        state.PauseTiming();
        TERMINAL.clear_output();
        for (int64_t n = 0; n < moves / 2; ++n) TERMINAL.queue_input("\t\x1b[Z");  // Tab, Shift-Tab
        TERMINAL.queue_input("\x1b");                                              // Escape leaves
        TERMINAL.queue_pause();
        state.ResumeTiming();
        screens::PACELINE_SELECTION_SCREEN(key, help, ENTRY, dates);
        keys += moves;
        if (key != fields::EditExit::ESCAPE || TERMINAL.exhausted()) {
            state.SkipWithError("the moves did not end on Escape");
            break;
        }
    }
    report_per_key(state, keys);
}
BENCHMARK(BM_PacelineGridMoves)->Arg(1000);

}  // namespace
