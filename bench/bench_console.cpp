// Drawing one full data-entry screen: erase, a colour scheme, the outer box, a caption and a
// field on every row, all the way to the terminal's write.
#include <benchmark/benchmark.h>

#include "console/colour.h"
#include "console/screen_output.h"
#include "console/scripted_terminal.h"
#include "console/terminal.h"

namespace {

using namespace dorb::console;

void BM_DrawBoxScreen(benchmark::State& state) {
    static ScriptedTerminal terminal;
    set_terminal(terminal);
    ENABLE_COLOR();
    for (auto _ : state) {
        terminal.clear_output();
        SET_DEFAULT_COLOR(attribute::BOLD_ON, colour::BLUE, colour::WHITE);
        CLS(0, 0, 0, 0, 0);
        DRAWBOX(80, 23, 1, 3);
        CLS(79, 22, 2, 4, 3);
        for (int32_t row = 4; row <= 22; ++row) {
            COLOR(attribute::BOLD_ON, colour::NO_CHANGE, colour::YELLOW);
            PUTSCREEN(3, row, "Caption of the field:");
            COLOR(attribute::BOLD_OFF, colour::WHITE, colour::BLACK);
            PUTSCREEN(26, row, "\xAB value \xC4\xC4\xC4         ");
            RESTORE_DEFAULT_COLOR();
        }
        flush_output();
        benchmark::DoNotOptimize(terminal.output().data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                            static_cast<int64_t>(terminal.output().size()));
}
BENCHMARK(BM_DrawBoxScreen);

}  // namespace
