// The odds line over a backtest, worked by hand on the races of odds_races.h: the bets on
// overlays, the top pick's chance in the CSV, the calibration, and DORB.odds as the tool reads it.

#include <gtest/gtest.h>

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "backtest/backtest.h"
#include "backtest/race_pricing.h"
#include "backtest/report.h"
#include "odds/model_file.h"
#include "odds_races.h"
#include "support/tool_run.h"

namespace dorb::backtest {
namespace {

using testing::BacktestRaces;
using testing::give_the_races_odds;
using testing::PricedRaces;
using testing::read_text;
using testing::write_text;

// Checks the odds line's figures twice over: in the Backtest that the fixture fills in memory, and
// in what the tool prints and writes when run on the same files. The first two tests take the
// tallies, the report and the calibration bands from the fixture's finished backtest. The last two
// start from the plain fixture, so they write the odds and DORB.odds themselves before they run
// the tool, then read the top pick's chance out of its CSV.
TEST_F(PricedRaces, BetsOnEveryOverlayOfTheRacesWithFinalOdds) {
    const OverlayTally& o = backtest_.overall.overlays;
    EXPECT_EQ(o.races, 3);
    EXPECT_EQ(o.bets, 9);
    EXPECT_EQ(o.wins, 4);  // both horses of race 2's dead heat
    EXPECT_EQ(o.win.staked, 1800);
    // Cents, on stakes of 200 each: 2290 back less 1800 staked is 490, the report's net of 4.90,
    // and 490 / 1800 is its ROI of +27.2 %.
    EXPECT_EQ(o.win.returned, 520 + 310 + 640 + 820);
    EXPECT_EQ(o.win.not_known, 0);
    // BEL race 4, priced but with post 4's final odds missing, is kept apart from AQU race 7,
    // which has no price at all.
    EXPECT_EQ(o.without_odds, 1);
    EXPECT_EQ(o.not_priced, 1);

    const std::string report = format_report(backtest_);
    const std::size_t from = report.find("Bets on overlays");
    ASSERT_NE(from, std::string::npos) << report;
    EXPECT_EQ(report.substr(from, report.find("\n\n", from) + 2 - from),
              "Bets on overlays, final odds above the odds line's fair odds, in 3 races\n"
              "               Bets   Wins  Win %      Staked    Returned         Net   ROI %\n"
              "$2 win            9      4   44.4       18.00       22.90        4.90   +27.2\n"
              "No bets in 1 race priced without every starter's final odds.\n"
              "Not priced: 1 race with a horse not rated.\n"
              "\n");
    // Races 1 to 3 and race 7 have every starter's final odds.
    EXPECT_NE(report.find("Top pick against the post-time favourite, in 4 races with final odds"),
              std::string::npos);
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80U) << line;
}

TEST_F(PricedRaces, CalibrationOfTheLineOverThePricedRaces) {
    // Calibration needs a price and a finish but not the final odds, so BEL race 4 counts here
    // though it has no bets: 4 + 5 + 3 + 5 = 17 horses. The win shares add up to 4, one for each
    // race, as a dead heat splits its win.
    const std::vector<CalibrationBand> bands = calibration_bands(backtest_.priced_races, model_);
    struct Band {
        double predicted;
        double actual;
        int32_t horses;
    };
    // Predicted is the mean chance of the band's horses, actual their win shares over their
    // number. No horse has a chance from 5 to 10 %, and no band is expected there, so the second
    // entry is already 10-15 %.
    const std::array<Band, 7> want = {{
        {(0.033258 + 0.025136 + 0.018997) / 3, 0.5 / 3, 3},
        {(1 / 9.0 + 60 / 459.0) / 2, 0, 2},
        {(84 + 70) / 459.0 / 2, 0, 2},
        {(2 / 9.0 + 2 / 9.0 + 105 / 459.0) / 3, 1 / 3.0, 3},
        {(0.397141 + 1 + 140 / 459.0) / 5, 1 / 5.0, 5},
        {4 / 9.0, 1, 1},
        {0.525469, 0.5, 1},
    }};
    ASSERT_EQ(bands.size(), want.size());
    for (std::size_t n = 0; n < want.size(); ++n) {
        // The chances by score alone are typed in to six decimals, hence the wider tolerance; the
        // actual shares are exact fractions.
        EXPECT_NEAR(bands[n].predicted, want[n].predicted, 1e-6) << n;
        EXPECT_NEAR(bands[n].actual, want[n].actual, 1e-12) << n;
        EXPECT_EQ(bands[n].horses, want[n].horses) << n;
    }
}

test::ToolRun run(const std::string& arguments) {
    return test::run_tool("dorb-backtest", arguments);
}

// The CSV's top_pick_probability, race by race.
std::vector<std::string> top_pick_probabilities(const std::string& csv) {
    // The first getline drops the header. Cells are split at bare commas, and the chance is the
    // 18th of 19. A row that splits into any other number is returned whole, so that the
    // comparison fails and shows it.
    std::vector<std::string> found;
    std::istringstream rows(csv);
    std::string row;
    std::getline(rows, row);
    while (std::getline(rows, row)) {
        std::vector<std::string> fields;
        std::istringstream cells(row);
        for (std::string cell; std::getline(cells, cell, ',');) fields.push_back(cell);
        found.push_back(fields.size() == 19 ? fields[17] : "row of " + row);
    }
    return found;
}

TEST_F(BacktestRaces, TopPickChanceInTheCsvOnceThereIsAnOddsLine) {
    give_the_races_odds();
    const test::ToolRun r = run("--csv races.csv races");
    EXPECT_EQ(r.status, 1);  // the two races with impossible results
    EXPECT_NE(r.out.find("Bets on overlays, final odds above the odds line's fair odds, in 3"),
              std::string::npos)
        << r.out;
    // Races 1, 2, 7 (not priced), 3 and 4.
    EXPECT_EQ(top_pick_probabilities(read_text("races.csv")),
              (std::vector<std::string>{"0.4444", "0.5255", "", "0.3333", "0.3050"}));
}

TEST_F(BacktestRaces, OddsFileThatCannotBeUsedStopsTheRunAndNoneLeavesTheOddsOut) {
    give_the_races_odds();
    // The third line has a word where the number for b belongs. The run stops with status 2 before
    // it prints anything, rather than going on without the odds.
    write_text("DORB.odds", "DORB odds 1\nraces 200\nb lots\n");
    const test::ToolRun damaged = run("--csv races.csv races");
    EXPECT_EQ(damaged.status, 2);
    EXPECT_EQ(damaged.err, "dorb-backtest: DORB.odds: line 3: not a number\n");
    EXPECT_EQ(damaged.out, "");

    std::filesystem::remove("DORB.odds");
    const test::ToolRun none = run("--csv races.csv races");
    EXPECT_EQ(none.status, 1);
    EXPECT_NE(
        none.out.find("Bets on overlays: not known, the odds figures need dorb-backtest --fit.\n"),
        std::string::npos)
        << none.out;
    // Without DORB.odds the five races keep their rows and only the chance is blank; status 1 is
    // again for the impossible results.
    EXPECT_EQ(top_pick_probabilities(read_text("races.csv")),
              (std::vector<std::string>{"", "", "", "", ""}));
}

}  // namespace
}  // namespace dorb::backtest
