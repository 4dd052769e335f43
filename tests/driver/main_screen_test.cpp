/*
 * Checks the main screen's title row, rule lines and work area, and the exit question ESCAPE asks,
 * by reading back cells of a virtual terminal. A test builds the terminal, then calls the driver
 * functions, which draw on it without being handed it. The Frame carries over from one MAIN_SCREEN
 * call to the next, so a fresh one makes the next call a first call. Filling the screen with x
 * beforehand shows which cells a call erases, redraws or leaves.
 */
#include "driver/main_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "card/race_card.h"
#include "console/colour.h"
#include "console/screen_output.h"
#include "support/virtual_terminal.h"
#include "util/dates.h"

namespace dorb::driver {
namespace {

using test::Key;
using test::VirtualTerminal;

// DATEED hands the day number back through its first argument; callers here pass two-digit years,
// so 93, 7, 4 is shown as 7/04/93.
int32_t day_number(int32_t year, int32_t month, int32_t day) {
    int32_t n = 0;
    util::DATEED(n, year, month, day, util::DATEED_ENCODE);
    return n;
}

TEST(MainScreen, BannerAloneWithoutADate) {
    VirtualTerminal screen;
    Frame frame;
    MAIN_SCREEN(frame, "", card::MISSING, card::MISSING);
    EXPECT_EQ(screen.row(1), std::string(PROGRAM_BANNER));
    EXPECT_EQ(screen.text(1, 2, 1), "─");
    EXPECT_EQ(screen.text(79, 23, 1), "─");
    // The rule stops at column 79, so the last column stays blank.
    EXPECT_EQ(screen.text(80, 23, 1), " ");
}

TEST(MainScreen, TitleDateAndRaceSpreadSoTheRaceEndsInColumn79) {
    VirtualTerminal screen;
    Frame frame;
    const std::string name35 = "Thirty Five Characters Track Name X";
    ASSERT_EQ(name35.size(), 35u);
    MAIN_SCREEN(frame, util::Text<35>(name35.c_str()), 5, day_number(93, 7, 4));
    // FREE = 78 - 7 - 4 - 35 - 8 = 24, GAP = 8: title at 14, date at 57, race at 73.
    EXPECT_EQ(screen.text(1, 1, 5), "DORB:");
    // The label fills columns 1 to 5 and eight blanks follow, so the title takes 14 to 48; eight
    // more blanks put the date at 57 to 64, and another eight the race at 73 to 79.
    EXPECT_EQ(screen.text(14, 1, 35), name35);
    EXPECT_EQ(screen.text(57, 1, 8), " 7/04/93");
    EXPECT_EQ(screen.text(73, 1, 8), "Race  5 ");
}

// Fills the whole screen with x so that whatever a call erases or leaves shows.
void fill_screen() {
    const std::string filler(80, 'x');
    for (int32_t row = 1; row <= 24; ++row) console::PUTSCREEN(1, row, std::string_view(filler));
}

TEST(MainScreen, LaterCallsEraseTheWorkAreaDownToItsBottomRowAndKeepTheStatusRow) {
    const std::string filler(80, 'x');
    struct Case {
        int32_t work_bottom_row;
        int32_t last_erased_row;  // below WORK_TOP_ROW when nothing is erased
    };
    // Bottom row 0 erases nothing, 4 erases that single row, and 21 erases rows 4 to 21 while row
    // 22 keeps its x.
    const Case cases[] = {{0, 3}, {4, 4}, {21, 21}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.work_bottom_row);
        VirtualTerminal screen;
        Frame frame;
        MAIN_SCREEN(frame, "", card::MISSING,
                    card::MISSING);  // the first call's set-up is behind us
        fill_screen();
        card::SCREEN_LAYOUT.WORK_BOTTOM_ROW = c.work_bottom_row;
        MAIN_SCREEN(frame, "", card::MISSING, card::MISSING);
        EXPECT_EQ(card::SCREEN_LAYOUT.WORK_BOTTOM_ROW, c.work_bottom_row);
        // The layout is shared state that outlives this terminal and frame, so zero goes back
        // before the next case makes its first call.
        card::SCREEN_LAYOUT.WORK_BOTTOM_ROW = 0;
        EXPECT_EQ(screen.row(1), std::string(PROGRAM_BANNER));
        for (int32_t row : {2, 23}) {
            EXPECT_EQ(screen.text(79, row, 1), "─") << row;
            // The x in column 80 shows that the rule is drawn over the row without clearing it.
            EXPECT_EQ(screen.text(80, row, 1), "x") << row;
        }
        EXPECT_EQ(screen.row(3), filler);
        for (int32_t row = 4; row <= 22; ++row) {
            EXPECT_EQ(screen.row(row), row <= c.last_erased_row ? "" : filler) << row;
        }
        EXPECT_EQ(screen.row(24), filler);  // the buttons are drawn by the first call only
    }
}

TEST(MainScreen, BlankTitleLeavesTheDateWhereTheTitleWouldStart) {
    VirtualTerminal screen;
    Frame frame;
    MAIN_SCREEN(frame, util::Text<35>(), card::MISSING, day_number(0, 1, 5));
    // FREE = 78 - 7 - 4 - 0 - 8 = 59, GAP = 19: the date at 27; the race text is not shown.
    EXPECT_EQ(screen.row(1), "DORB:" + std::string(21, ' ') + " 1/05/00");
}

TEST(Escape, OnlyYesNoAndEnterAnswer) {
    struct Case {
        const char* keys;
        bool enter;
        int32_t answer;
    };
    // In the first case x, q and the blank are passed over before Y answers 1; in the last, z is
    // passed over and Enter answers 0.
    const Case cases[] = {
        {"xq Y", false, 1}, {"y", false, 1}, {"abN", false, 0}, {"n", false, 0}, {"z", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        VirtualTerminal screen;
        screen.type(c.keys);
        if (c.enter) screen.press(Key::Enter);
        // Neither answer is -1, so a call that sets nothing fails the comparison.
        int32_t answer = -1;
        ESCAPE(answer);
        EXPECT_EQ(answer, c.answer);
        EXPECT_FALSE(screen.script_exhausted());
    }
}

TEST(Escape, BoxAndShadowAreErasedAndTheColoursPutBack) {
    VirtualTerminal screen;
    console::ENABLE_COLOR();
    fill_screen();
    console::COLOR(console::attribute::BOLD_ON, console::colour::GREEN, console::colour::YELLOW);
    console::COLOR(console::attribute::REVERSE_ON, console::colour::GREEN, console::colour::YELLOW);
    console::PUTSCREEN(1, 1, "z");
    const test::Cell before = screen.cell(1, 1);
    ASSERT_TRUE(before.bold);
    // Were the two colours equal, the comparisons at the end could not tell a swapped pair from a
    // restored one.
    ASSERT_NE(before.background, before.foreground);
    screen.press(Key::Escape);  // ignored, like every key but the answers
    screen.type("n");
    int32_t answer = -1;
    ESCAPE(answer);
    EXPECT_EQ(answer, 0);

    // Columns 15 to 66 of rows 10 to 15 are blank; nothing around them is redrawn or lost.
    const std::string filler(80, 'x');
    const std::string erased = std::string(14, 'x') + std::string(52, ' ') + std::string(14, 'x');
    // Rows 9 and 16 are the untouched neighbours above and below the erased block.
    for (int32_t row = 9; row <= 16; ++row) {
        EXPECT_EQ(screen.text(1, row, 80), row == 9 || row == 16 ? filler : erased) << row;
    }
    // A character written now looks like one written before the question.
    console::PUTSCREEN(2, 1, "z");
    const test::Cell after = screen.cell(2, 1);
    EXPECT_EQ(after.bold, before.bold);
    EXPECT_EQ(after.reverse, before.reverse);
    EXPECT_EQ(after.blink, before.blink);
    EXPECT_EQ(after.background, before.background);
    EXPECT_EQ(after.foreground, before.foreground);
}

}  // namespace
}  // namespace dorb::driver
