// The prediction screen on a virtual terminal: pages of twelve in colour, and help at a pause.

#include "screens/prediction_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "card/race_card.h"
#include "console/colour.h"
#include "console/terminal.h"
#include "fields/help.h"
#include "predict/prediction.h"
#include "predict/race_fixture.h"
#include "support/virtual_terminal.h"
#include "util/text_utils.h"

namespace dorb::screens {
namespace {

using test::Key;
using test::VirtualTerminal;

constexpr std::string_view PROMPT = "Enter RETURN to continue...";

class PredictionScreenTest : public predict::testing::RaceTest {
  protected:
    // Fifteen entries: a full page and three lines on the next.
    PredictionScreenTest() {
        for (int i = 1; i <= 15; ++i)
            add_entry(("Horse " + std::to_string(i)).c_str(), 118, {3, 1, 0, 0, 5000});
        predict::predict_race(card::RACE_CARD, prediction);
    }
    // Listing line i as a row shows it: up to its last non-blank character.
    std::string listed(int32_t i) const {
        const predict::Line& line = prediction.listing[i];
        return std::string(line.view().substr(0, util::STRLEN(line)));
    }
    predict::Prediction prediction;
    fields::HelpText help;
};

void expect_bold(const VirtualTerminal& screen, int32_t column, int32_t row, int32_t colour) {
    const test::Cell cell = screen.cell(column, row);
    EXPECT_EQ(cell.foreground, colour) << column << "," << row;
    EXPECT_TRUE(cell.bold) << column << "," << row;
}

TEST_F(PredictionScreenTest, PagesTwelveLinesInColour) {
    ASSERT_EQ(prediction.listing_count, 15);
    VirtualTerminal screen;
    screen.press(Key::Enter, 2);
    PREDICTION_SCREEN(help, prediction, true);
    EXPECT_FALSE(screen.script_exhausted());

    // The screen as it stood at the first pause.
    const std::string_view sent = screen.output();
    const std::size_t first_pause = sent.find(PROMPT) + PROMPT.size();
    VirtualTerminal page;
    console::current_terminal().write_bytes(sent.data(), first_pause);
    EXPECT_EQ(page.text(25, 5, 31), "...Predicted Order of Finish...");
    EXPECT_EQ(page.row(8), std::string(30, ' ') + "Class      PCR      OBR      Speed     Score");
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(page.row(10 + i), listed(i));
    EXPECT_EQ(page.row(24), PROMPT);
    expect_bold(page, 25, 5, console::colour::YELLOW);
    expect_bold(page, 31, 8, console::colour::WHITE);
    expect_bold(page, 4, 10, console::colour::CYAN);
    expect_bold(page, 9, 10, console::colour::WHITE);
    expect_bold(page, 31, 10, console::colour::CYAN);
    expect_bold(page, 1, 24, console::colour::YELLOW);

    // The last page: the three remaining lines on a cleared page, the prompt gone.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(screen.row(10 + i), listed(12 + i));
    for (int32_t row = 13; row <= 21; ++row) EXPECT_EQ(screen.row(row), "") << row;
    EXPECT_EQ(screen.row(24), "");
}

// ? and F1 at a pause explain the columns; the page then stands as before and the pause goes on.
TEST_F(PredictionScreenTest, HelpAtAPauseShowsItsTopicAndThePageAgain) {
    predict::testing::write_text("DORB.hlp", "PREDICTION\n/*Class: the company it keeps.\n*/\n");
    VirtualTerminal screen;
    screen.type("?");
    screen.press(Key::Enter);  // leaves the help
    screen.press(Key::Enter);  // the first page
    screen.press(Key::F1);
    screen.press(Key::Enter, 2);  // the help, the last page
    PREDICTION_SCREEN(help, prediction, true);
    EXPECT_FALSE(screen.script_exhausted());

    const std::string_view sent = screen.output();
    EXPECT_NE(sent.find("Class: the company it keeps."), std::string_view::npos);
    // The first page as it stood at its second pause, after the help.
    const std::size_t help = sent.find("company");
    const std::size_t pause = sent.find(PROMPT, help) + PROMPT.size();
    VirtualTerminal page;
    console::current_terminal().write_bytes(sent.data(), pause);
    EXPECT_EQ(page.text(25, 5, 31), "...Predicted Order of Finish...");
    EXPECT_EQ(page.row(8), std::string(30, ' ') + "Class      PCR      OBR      Speed     Score");
    for (int32_t i = 0; i < 12; ++i) EXPECT_EQ(page.row(10 + i), listed(i)) << i;
    EXPECT_EQ(page.row(24), PROMPT);
    expect_bold(page, 1, 24, console::colour::YELLOW);
    // The last page after its help: its three lines alone.
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(screen.row(10 + i), listed(12 + i));
    for (int32_t row = 13; row <= 21; ++row) EXPECT_EQ(screen.row(row), "") << row;
}

// O opens the odds page from the last page only; Enter there brings the last page back as it
// was, and Enter on it goes on.
TEST_F(PredictionScreenTest, OOnTheLastPageOpensTheOddsPage) {
    constexpr std::string_view ODDS_TITLE = "...Win Chances and Fair Odds...";
    VirtualTerminal screen;
    screen.type("o");             // the first page takes no O
    screen.press(Key::Enter);     // the last page
    screen.type("O");             // the odds page, two pages of it
    screen.press(Key::Enter, 2);  // back on the last page
    screen.hold_at_end_of_script();
    PREDICTION_SCREEN(help, prediction, true);

    const std::string_view sent = screen.output();
    const std::size_t second_pause = sent.find(PROMPT, sent.find(PROMPT) + 1);
    EXPECT_NE(sent.find(ODDS_TITLE), std::string_view::npos);
    EXPECT_GT(sent.find(ODDS_TITLE), second_pause);
    EXPECT_EQ(screen.text(25, 5, 31), "...Predicted Order of Finish...");
    EXPECT_EQ(screen.row(7), "");
    EXPECT_EQ(screen.row(8), std::string(30, ' ') + "Class      PCR      OBR      Speed     Score");
    for (int32_t i = 0; i < 3; ++i) EXPECT_EQ(screen.row(10 + i), listed(12 + i));
    for (int32_t row = 13; row <= 21; ++row) EXPECT_EQ(screen.row(row), "") << row;
    EXPECT_EQ(screen.row(24), PROMPT);
}

}  // namespace
}  // namespace dorb::screens
