// dorb-backtest --fit: the races it fits on and passes over, DORB.odds, and its failures.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "backtest_fixture.h"
#include "odds/model_file.h"
#include "support/tool_run.h"

namespace dorb::backtest {
namespace {

using testing::BacktestRaces;
using testing::read_text;
using testing::with_a_first_starter;
using testing::write_text;

// Runs the tool with --fit on the fixture's race files and checks its exit status, its two output
// streams and the DORB.odds it leaves behind. The first test reads the written model back and
// holds the printed figures against it. The second plants a DORB.odds of known text and sees which
// runs replace it. Paths are relative, so both tests depend on the fixture's working directory.
test::ToolRun run(const std::string& arguments) {
    return test::run_tool("dorb-backtest", arguments);
}

TEST_F(BacktestRaces, FitsOnTheRacesWithAWinnerAndWritesTheModel) {
    std::filesystem::create_directory("more");
    write_text("more/AQU34134.07", with_a_first_starter());
    const test::ToolRun r = run("--fit races more");
    // Five races are passed over here (2 + 1 + 2), yet the status stays 0 and the error stream
    // stays empty.
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out.substr(0, r.out.find("\n\n")),
              "DORB odds fit: 4 races with a known winner, 0 of them with a morning line\n"
              "Passed over: 2 with a horse not rated, 0 without a winner, 1 without results,\n"
              "2 with impossible results, 0 unreadable.");
    EXPECT_NE(r.out.find("Morning line alone            not known\n"), std::string::npos);
    EXPECT_NE(r.out.find("Written to DORB.odds.\n"), std::string::npos);
    // The dead heat of race 2 gives its two winners half a win each.
    EXPECT_NE(r.out.find("15-20 %           5      16.0 %   30.0 %\n"), std::string::npos) << r.out;

    odds::OddsModel model;
    ASSERT_EQ(odds::read_model_file("DORB.odds", model).status, odds::ModelFileStatus::read);
    EXPECT_EQ(model.score_only.races, 4);
    EXPECT_GT(model.score_only.b, 0.0);
    EXPECT_EQ(model.with_morning_line.races, 0);
    // The model was read from the file, so this ties the printed figure to the stored one: the log
    // likelihood shared over the 4 races fitted.
    char per_race[32];
    std::snprintf(per_race, sizeof per_race, "%14.4f", model.score_only.log_likelihood / 4);
    EXPECT_NE(r.out.find(std::string("DORB score alone         ") + per_race), std::string::npos);
}

TEST_F(BacktestRaces, AFitThatCannotBeMadeLeavesTheModelAsItWas) {
    // Not a model, only text that a write would change; the last check on it needs the first run
    // to have left it alone.
    write_text("DORB.odds", "kept\n");
    const test::ToolRun none = run("--fit races/BEL34135.05");
    EXPECT_EQ(none.status, 3);
    EXPECT_EQ(none.err, "dorb-backtest: cannot fit the odds line: no race with a known winner\n");
    EXPECT_EQ(read_text("DORB.odds"), "kept\n");

    // Unreadable files are named; the fit is made on the others.
    write_text("races/AQU34136.01", "no race file\n");
    const test::ToolRun some = run("--fit races");
    EXPECT_EQ(some.status, 1);
    EXPECT_EQ(some.err, "dorb-backtest: races/AQU34136.01: unreadable record at line 1\n");
    EXPECT_NE(read_text("DORB.odds"), "kept\n");

    // --fit goes with neither --csv nor --by and needs a path. These are usage errors, status 2,
    // as against 3 for nothing to fit on and 1 for a fit made without the unreadable files.
    for (const char* arguments : {"--fit --csv out.csv races", "--fit --by track races", "--fit"}) {
        const test::ToolRun wrong = run(arguments);
        EXPECT_EQ(wrong.status, 2) << arguments;
        EXPECT_NE(wrong.err.find("dorb-backtest"), std::string::npos) << arguments;
    }
}

}  // namespace
}  // namespace dorb::backtest
