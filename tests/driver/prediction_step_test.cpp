// The prediction step on a virtual terminal: pages of twelve, colours, the log it appends to and
// the race file it saves.

#include "driver/prediction_step.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#include <vector>

#include "card/race_card.h"
#include "console/colour.h"
#include "console/terminal.h"
#include "driver/prediction_log.h"
#include "fields/help.h"
#include "predict/race_fixture.h"
#include "predict/sample_race.h"
#include "support/virtual_terminal.h"

namespace dorb::predict {
namespace {

using driver::LOG_FILE_NAME;
using driver::PREDICTION_STEP;
using driver::PredictionLog;

using test::Key;
using test::VirtualTerminal;
using testing::RaceTest;

constexpr std::string_view PROMPT = "Enter RETURN to continue...";

// The listing records of the first section of a log: after the heading and its empty record,
// up to the two empty records before the past-race table.
std::vector<std::string> logged_listing(const std::string& log) {
    std::vector<std::string> lines;
    std::size_t at = log.find("Score\n\n") + 7;
    for (std::size_t end = log.find('\n', at); end != at; end = log.find('\n', at)) {
        lines.push_back(log.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

class PredictionScreenTest : public RaceTest {
  protected:
    ~PredictionScreenTest() override { log_.close(); }

    PredictionLog log_;
};

void expect_bold(const VirtualTerminal& screen, int32_t column, int32_t row, int32_t colour) {
    const test::Cell cell = screen.cell(column, row);
    EXPECT_EQ(cell.foreground, colour) << column << "," << row;
    EXPECT_TRUE(cell.bold) << column << "," << row;
}

TEST_F(PredictionScreenTest, PagesTwelveLinesInColour) {
    for (int i = 1; i <= 15; ++i)
        add_entry(("Horse " + std::to_string(i)).c_str(), 118, {3, 1, 0, 0, 5000});
    VirtualTerminal screen;
    screen.press(Key::Enter, 2);
    PREDICTION_STEP(log_);
    EXPECT_FALSE(screen.script_exhausted());
    ASSERT_TRUE(log_.close());
    const std::vector<std::string> listing = logged_listing(testing::read_text(LOG_FILE_NAME));
    ASSERT_EQ(listing.size(), 15u);

    // The screen as it stood at the first pause.
    const std::string_view sent = screen.output();
    const std::size_t first_pause = sent.find(PROMPT) + PROMPT.size();
    VirtualTerminal page;
    console::current_terminal().write_bytes(sent.data(), first_pause);
    EXPECT_EQ(page.text(25, 5, 31), "...Predicted Order of Finish...");
    EXPECT_EQ(page.row(8), std::string(30, ' ') + "Class      PCR      OBR      Speed     Score");
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(page.row(10 + i), listing[i]);
    EXPECT_EQ(page.row(24), PROMPT);
    expect_bold(page, 25, 5, console::colour::YELLOW);
    expect_bold(page, 31, 8, console::colour::WHITE);
    expect_bold(page, 4, 10, console::colour::CYAN);
    expect_bold(page, 9, 10, console::colour::WHITE);
    expect_bold(page, 31, 10, console::colour::CYAN);
    expect_bold(page, 1, 24, console::colour::YELLOW);

    // The last page: the three remaining lines on a cleared page, the prompt gone.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(screen.row(10 + i), listing[12 + i]);
    for (int32_t row = 13; row <= 21; ++row) EXPECT_EQ(screen.row(row), "") << row;
    EXPECT_EQ(screen.row(24), "");
}

// ? and F1 at a pause explain the columns; the page then stands as before and the pause goes on.
TEST_F(PredictionScreenTest, HelpAtAPauseShowsItsTopicAndThePageAgain) {
    testing::write_text("DORB.hlp", "PREDICTION\n/*Class: the company it keeps.\n*/\n");
    fields::forget_help_file();
    for (int i = 1; i <= 15; ++i)
        add_entry(("Horse " + std::to_string(i)).c_str(), 118, {3, 1, 0, 0, 5000});
    VirtualTerminal screen;
    screen.type("?");
    screen.press(Key::Enter);  // leaves the help
    screen.press(Key::Enter);  // the first page
    screen.press(Key::F1);
    screen.press(Key::Enter, 2);  // the help, the last page
    PREDICTION_STEP(log_);
    EXPECT_FALSE(screen.script_exhausted());
    fields::forget_help_file();
    ASSERT_TRUE(log_.close());
    const std::vector<std::string> listing = logged_listing(testing::read_text(LOG_FILE_NAME));
    ASSERT_EQ(listing.size(), 15u);

    const std::string_view sent = screen.output();
    EXPECT_NE(sent.find("Class: the company it keeps."), std::string_view::npos);
    // The first page as it stood at its second pause, after the help.
    const std::size_t help = sent.find("company");
    const std::size_t pause = sent.find(PROMPT, help) + PROMPT.size();
    VirtualTerminal page;
    console::current_terminal().write_bytes(sent.data(), pause);
    EXPECT_EQ(page.text(25, 5, 31), "...Predicted Order of Finish...");
    EXPECT_EQ(page.row(8), std::string(30, ' ') + "Class      PCR      OBR      Speed     Score");
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(page.row(10 + i), listing[i]) << i;
    EXPECT_EQ(page.row(24), PROMPT);
    expect_bold(page, 1, 24, console::colour::YELLOW);
    // The last page after its help: its three lines alone.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(screen.row(10 + i), listing[12 + i]);
    for (int32_t row = 13; row <= 21; ++row) EXPECT_EQ(screen.row(row), "") << row;
}

TEST_F(PredictionScreenTest, LogFollowsOnWithinARun) {
    testing::build_sample_race(*this);
    const std::string section =
        testing::rule_record() + std::string(testing::SAMPLE_SECTION_AFTER_RULE);
    VirtualTerminal screen;
    screen.press(Key::Enter, 2);
    PREDICTION_STEP(log_);
    // The same race again, keyed in afresh.
    start_race();
    testing::build_sample_race(*this);
    PREDICTION_STEP(log_);
    EXPECT_FALSE(screen.script_exhausted());
    EXPECT_EQ(screen.row(14), "    3.  <scratch>");
    EXPECT_TRUE(std::filesystem::exists("AQU34134.05"));

    ASSERT_TRUE(log_.close());
    const std::string log = testing::read_text(LOG_FILE_NAME);
    const std::size_t second = log.find("\f\n") + 2;
    EXPECT_EQ(log.substr(log.find('\n') + 1, second - log.find('\n') - 1), section);
    const std::string rest = log.substr(second);
    EXPECT_EQ(rest.substr(rest.find('\n') + 1), section);
}

TEST_F(PredictionScreenTest, ReportsAFileThatCannotBeWritten) {
    // A directory in the way of the race file, or of the log.
    for (const char* blocked : {"AQU34134.05", "DORB.log"}) {
        SCOPED_TRACE(blocked);
        log_.close();
        std::filesystem::remove(LOG_FILE_NAME);
        start_race();
        testing::build_sample_race(*this);
        std::filesystem::create_directory(blocked);
        VirtualTerminal screen;
        screen.press(Key::Enter);
        PREDICTION_STEP(log_);
        EXPECT_EQ(screen.row(24), std::string(30, ' ') + "<File Write Error>");
        std::filesystem::remove(blocked);
    }
}

}  // namespace
}  // namespace dorb::predict
