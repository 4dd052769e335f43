// The page read back as a document: well-formed, every chart an svg with a bar per group and a
// point per race day, nothing fetched from outside, text from the files escaped.

#include "backtest/html_page.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "backtest/race_pricing.h"
#include "backtest/svg.h"
#include "backtest_fixture.h"
#include "odds_races.h"
#include "card/race_file.h"

namespace dorb::backtest {
namespace {

using testing::BacktestRaces;
using testing::PricedRaces;

// The four fixture races, split by track and by jockey; the favourite known in the first two.
Backtest fixture_season() {
    Backtest backtest;
    backtest.split_by(Split::track);
    backtest.split_by(Split::jockey);
    backtest.all_groups = true;
    backtest.keep_returns = true;
    const std::array<const char*, 4> files = {"races/AQU34134.01", "races/AQU34134.02",
                                              "races/BEL34135.03", "races/BEL34135.04"};
    for (std::size_t n = 0; n < files.size(); ++n) {
        EXPECT_EQ(card::load_race_file(std::string_view(files[n])), 0);
        RaceOutcome race;
        EXPECT_TRUE(outcome_of_card(race, testing::prediction()));
        race.top_jockey = n % 2 == 0 ? "<Smith & 'Co'>" : "Day, Pat";
        if (n < 2) race.favourite = race.picks[1];
        backtest.add(race);
    }
    backtest.finish();
    return backtest;
}

std::size_t count(const pugi::xml_node& node, const char* xpath) {
    return node.select_nodes(xpath).size();
}

TEST_F(BacktestRaces, PageIsOneDocumentWithABarPerGroupAndAPointPerRaceDay) {
    const std::string page = html_page(fixture_season(), {});
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_string(page.c_str());
    ASSERT_TRUE(parsed) << parsed.description() << " at " << parsed.offset;
    const pugi::xml_node html = document.child("html");
    ASSERT_TRUE(html);
    EXPECT_TRUE(html.child("head").child("style"));
    // The return over time, then the win % and the win ROI of each split.
    const pugi::xpath_node_set charts = html.select_nodes("//section[@class='chart']/svg");
    ASSERT_EQ(charts.size(), 5U);
    EXPECT_EQ(count(html, "//svg"), 5U);
    const pugi::xml_node returns = charts[0].node();
    // Two race days for the top pick; the favourite known only on the first.
    EXPECT_EQ(count(returns, ".//circle[@class='point top-pick']"), 2U);
    EXPECT_EQ(count(returns, ".//circle[@class='point favourite']"), 1U);
    const std::array<std::size_t, 4> bars = {2, 2, 2, 2};  // AQU, BEL; then two jockeys
    for (std::size_t n = 0; n < bars.size(); ++n)
        EXPECT_EQ(count(charts[n + 1].node(), ".//rect[starts-with(@class,'bar')]"), bars[n]) << n;
    // The jockey's name as the file gave it, read back whole from the escaped page.
    EXPECT_TRUE(html.select_node("//svg//text[. = \"<Smith & 'Co'>\"]")) << page;
    EXPECT_EQ(page.find("<Smith"), std::string::npos);
    // Nothing from outside: no script, no link, no address, no image or font to fetch.
    for (const char* outside :
         {"http:", "https:", "src=", "href", "url(", "@import", "<script", "<link"})
        EXPECT_EQ(page.find(outside), std::string::npos) << outside;
    EXPECT_NE(page.find("@media print"), std::string::npos);
    EXPECT_TRUE(html.select_node("//p[contains(., 'calibration chart')]"));
}

TEST_F(BacktestRaces, CalibrationChartHasAPointPerBand) {
    const std::vector<CalibrationBand> bands = {
        {0.05, 0.04, 120}, {0.2, 0.25, 60}, {0.45, 0.4, 12}};
    const std::string page = html_page(fixture_season(), bands);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(page.c_str()));
    const pugi::xpath_node_set charts = document.select_nodes("//section[@class='chart']/svg");
    ASSERT_EQ(charts.size(), 6U);
    const pugi::xml_node calibration = charts[5].node();
    EXPECT_EQ(count(calibration, ".//circle[@class='point calibration']"), 3U);
    EXPECT_TRUE(calibration.select_node(".//text[. = '120']"));
}

// The bands of the priced races, as odds_races.h works them out, and a count beside each point.
TEST_F(PricedRaces, CalibrationChartOfThePricedRaces) {
    const std::string page =
        html_page(backtest_, calibration_bands(backtest_.priced_races, model_));
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(page.c_str()));
    const pugi::xpath_node_set charts = document.select_nodes("//section[@class='chart']/svg");
    ASSERT_EQ(charts.size(), 2U);  // the return over time, then the calibration
    const pugi::xml_node calibration = charts[1].node();
    EXPECT_EQ(count(calibration, ".//circle[@class='point calibration']"), 7U);
    std::vector<std::string> counts;
    for (const pugi::xpath_node& text : calibration.select_nodes(".//text[@class='value']"))
        counts.emplace_back(text.node().text().get());
    EXPECT_EQ(counts, (std::vector<std::string>{"3", "2", "2", "3", "5", "1", "1"}));

    // With a fit but no race priced, the chart is drawn empty: no note asking for a fit.
    Backtest unpriced;
    unpriced.model = &model_;
    const std::string empty = html_page(unpriced, {});
    EXPECT_EQ(empty.find("calibration chart is drawn once"), std::string::npos);
    EXPECT_NE(empty.find("no races to draw"), std::string::npos);
}

TEST(HtmlPage, EmptyBacktestStillDrawsItsCharts) {
    Backtest backtest;
    backtest.split_by(Split::odds);
    backtest.finish();
    const std::string page = html_page(backtest, {});
    pugi::xml_document document;
    ASSERT_TRUE(document.load_string(page.c_str()));
    EXPECT_EQ(count(document, "//svg"), 3U);
    EXPECT_EQ(count(document, "//circle"), 0U);
    EXPECT_EQ(count(document, "//rect"), 0U);
}

TEST(Svg, CoordinatesAreTenthsAsPrintfWritesThem) {
    // Halves that round to even, values just off a half, negative zero, and one longer than a
    // coordinate is ever written.
    const std::array<double, 9> values = {0.25, 0.35, -0.05, -0.0, 0.96, 2.45, 1234567.25,
                                          -987.65, 1e40};
    for (const double value : values) {
        Svg svg(10, 10, "tenths");
        svg.circle(value, 0, 1, "dot");
        char printed[32];
        std::snprintf(printed, sizeof printed, "%.1f", value);
        EXPECT_NE(svg.finish().find("cx=\"" + std::string(printed) + "\""), std::string::npos)
            << printed;
    }
}

}  // namespace
}  // namespace dorb::backtest
