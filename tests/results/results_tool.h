#pragma once
// dorb-results run as a program, and the race files it leaves read back.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "card/race_file.h"
#include "results/chart.h"
#include "support/scratch_directory.h"
#include "support/tool_run.h"

namespace dorb::results {

inline const std::filesystem::path FIXTURES =
    std::filesystem::path(DORB_SOURCE_DIR) / "tests" / "results";

inline test::ToolRun run(const std::string& arguments) {
    return test::run_tool("dorb-results", arguments);
}

inline void read_race(const std::string& name) {
    ASSERT_EQ(card::load_race_file(util::TextView(std::string_view(name))), 0) << name;
}

// A race of one chart, its entries (and any more of the race) given as XML.
inline ChartRace chart_race(const std::string& entries) {
    const std::string text =
        "<CHART RACE_DATE=\"2023-05-02\"><TRACK><CODE>CD</CODE><NAME>CHURCHILL DOWNS</NAME>"
        "</TRACK><RACE NUMBER=\"1\">" +
        entries + "</RACE></CHART>";
    Chart chart;
    EXPECT_EQ(parse_chart(text.data(), text.size(), chart), ChartStatus::ok);
    return chart.races.empty() ? ChartRace{} : chart.races.front();
}

// Charts that cannot be read, one of each fault, written to the current directory: their names
// as arguments and the lines dorb-results writes for them.
struct MalformedCharts {
    std::string files;
    std::string errors;
};

inline MalformedCharts write_malformed_charts() {
    using test::write_text;
    write_text("broken.xml", "<CHART RACE_DATE=\"2023-05-02\"><TRACK><CODE>CD</CODE>");
    write_text("notrack.xml", "<CHART RACE_DATE=\"2023-05-02\"></CHART>");
    write_text("nodate.xml",
               "<CHART RACE_DATE=\"2023-13-02\"><TRACK><CODE>CD</CODE></TRACK></CHART>");
    // A day the month does not have would roll into the next month's races.
    write_text("feb30.xml",
               "<CHART RACE_DATE=\"2023-02-30\"><TRACK><CODE>CD</CODE></TRACK></CHART>");
    write_text("page.xml", "<?xml version=\"1.0\"?><html><body>CHART</body></html>");
    std::filesystem::create_directory("folder");
    return {"broken.xml page.xml notrack.xml nodate.xml feb30.xml folder missing.xml",
            "dorb-results: broken.xml: not well-formed XML\n"
            "dorb-results: page.xml: not a result chart\n"
            "dorb-results: notrack.xml: no track code (TRACK/CODE)\n"
            "dorb-results: nodate.xml: no race date (RACE_DATE)\n"
            "dorb-results: feb30.xml: no race date (RACE_DATE)\n"
            "dorb-results: folder: not a regular file\n"
            "dorb-results: missing.xml: cannot open\n"};
}

}  // namespace dorb::results
