// The progress line's words: files read, races counted and the time left at the pace so far.

#include "backtest/progress.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace dorb::backtest {
namespace {

// Checks the wording against a pace of elapsed seconds per file read, carried over the files still
// to come. With none read there is no pace, so the time is not known. 1000 files in 8.7 s leave
// 7000 x 0.0087 = 60.9 s, shown as 1 min; 100 in 60 s leave 4740 s, or 1 h 19 min.
TEST(Progress, LineSaysHowFarAndHowLongToGo) {
    struct Case {
        std::size_t read;
        int32_t races;
        double elapsed;
        const char* line;
    };
    const std::array<Case, 6> cases = {{
        {0, 0, 0.1, "Read 0 of 8000 files, 0 races counted, time left not known yet"},
        {4000, 1, 2.0, "Read 4000 of 8000 files, 1 race counted, about 2 s left"},
        {1000, 900, 8.7, "Read 1000 of 8000 files, 900 races counted, about 1 min left"},
        {2000, 1800, 30.0, "Read 2000 of 8000 files, 1800 races counted, about 2 min left"},
        {100, 90, 60.0, "Read 100 of 8000 files, 90 races counted, about 1 h 19 min left"},
        {8000, 7000, 9.0, "Read 8000 of 8000 files, 7000 races counted, about 0 s left"},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(progress_line(c.read, 8000, c.races, c.elapsed), c.line) << c.read;
}

}  // namespace
}  // namespace dorb::backtest
