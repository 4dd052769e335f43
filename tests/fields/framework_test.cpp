/*
 * Checks what the field editors share: the message line with its bell, the insert label, the
 * OK/Cancel confirmation line, and the arithmetic that moves between fields and values. The
 * drawing tests run on the virtual terminal of FieldTest, whose constructor resets the shared
 * editor state, and read back cells, colours or raw output. The tests of NEXT_FIELD and
 * ADJACENT_VALUE only change integers, so they are plain tables without a fixture.
 */
#include <string>

#include "console/colour.h"
#include "console/screen_output.h"
#include "field_test_support.h"

namespace dorb::fields::testing {
namespace {

// The message has 15 characters, which leaves 65 of 80 columns; 32 blanks go to the left and the
// text starts at column 33.
TEST_F(FieldTest, ErrorMessageIsCentredInBoldYellowWithTheBell) {
    console::COLOR(console::attribute::BOLD_OFF, console::colour::BLUE, console::colour::WHITE);
    DISPLAY_ERROR(message::ILLEGAL_ENTRY);
    EXPECT_EQ(screen.text(33, 24, 15), "<Illegal Entry>");
    EXPECT_EQ(screen.text(32, 24, 1), " ");
    const test::Cell cell = screen.cell(33, 24);
    EXPECT_TRUE(cell.bold);
    EXPECT_EQ(cell.foreground, console::colour::YELLOW);
    // The bell leaves no mark in a cell and can only be found in the raw output.
    EXPECT_NE(std::string(screen.output()).find('\a'), std::string::npos);
    // The caller's colours are back.
    int32_t reverse, blink, bold, background, foreground;
    console::GET_CURRENT_COLOR(reverse, blink, bold, background, foreground);
    EXPECT_EQ(background, console::colour::BLUE);
    EXPECT_EQ(bold, console::attribute::BOLD_OFF);
}

// The switch outlives the test, so the next test relies on the FieldTest constructor turning the
// bell on again.
TEST_F(FieldTest, ErrorBellCanBeSwitchedOff) {
    DISABLE_ERROR_BELL();
    DISPLAY_ERROR(message::INPUT_REQUIRED);
    EXPECT_EQ(std::string(screen.output()).find('\a'), std::string::npos);
    EXPECT_TRUE(shows("<Input Required>"));
}

// With no message showing, CLEAR_ERROR must leave row 24 alone, or it would draw the confirmation
// line on screens that have none. After a message, 25 blanks put OK at column 26, and its 6
// characters with 13 more blanks put Cancel at column 45.
TEST_F(FieldTest, ClearErrorPutsTheConfirmationLineBackOnlyAfterAMessage) {
    CLEAR_ERROR();
    EXPECT_EQ(screen.row(24), "");
    DISPLAY_ERROR(message::ILLEGAL_ENTRY);
    CLEAR_ERROR();
    EXPECT_EQ(screen.row(24),
              std::string(25, ' ') + "OK [ ]" + std::string(13, ' ') + "Cancel [ ]");
}

TEST_F(FieldTest, InsertLabelIsBlackOnWhiteAtColumn73) {
    INSERT_MODE_LABEL(true);
    EXPECT_EQ(screen.text(73, 22, 6), "Insert");
    EXPECT_EQ(screen.cell(73, 22).background, console::colour::WHITE);
    EXPECT_EQ(screen.cell(73, 22).foreground, console::colour::BLACK);
    CLEAR_INSERT_MODE();
    EXPECT_EQ(screen.text(73, 22, 6), "      ");
}

// The message line and the indicator are drawn while a field is being edited: the cursor and
// the caller's colours must be where they were.
TEST_F(FieldTest, MessageAndIndicatorPutCursorAndColoursBack) {
    // The order matters: each clearing function follows the one that draws, so that it has
    // something to take away when its turn comes.
    void (*const draws[])() = {[] { DISPLAY_ERROR(message::ILLEGAL_ENTRY); }, CLEAR_ERROR,
                               [] { INSERT_MODE_LABEL(true); }, CLEAR_INSERT_MODE};
    for (auto draw : draws) {
        console::COLOR(console::attribute::BOLD_OFF, console::colour::BLUE, console::colour::WHITE);
        console::CURSOR(17, 9);
        draw();
        // Column 0 and row 0 stand for the current cursor position, so the letter lands at (17, 9)
        // in the caller's colours only if draw put both back.
        console::PUTSCREEN(0, 0, "z");
        EXPECT_EQ(screen.text(17, 9, 1), "z");
        EXPECT_EQ(screen.cell(17, 9).background, console::colour::BLUE);
        EXPECT_EQ(screen.cell(17, 9).foreground, console::colour::WHITE);
        EXPECT_FALSE(screen.cell(17, 9).bold);
    }
}

struct VerificationCase {
    const char* script;
    int32_t exit;
};

class VerificationTest : public FieldTest,
                         public ::testing::WithParamInterface<VerificationCase> {};

// Whatever the choice, both boxes must be empty again on return and no key may be left over.
TEST_P(VerificationTest, ChoosesAndLeavesNoMark) {
    keys(GetParam().script);
    VERIFY_SCREEN(key);
    EXPECT_EQ(test::number(key), GetParam().exit);
    EXPECT_EQ(screen.text(26, 24, 6), "OK [ ]");
    EXPECT_EQ(screen.text(45, 24, 10), "Cancel [ ]");
    expect_all_keys_read();
}

// Enter on OK gives 0 and Enter on Cancel gives 27, the same code as Escape. Right and Tab go to
// Cancel, Left and Shift-Tab go back, and characters such as x, 1 and q are passed over. Alt-C and
// Up leave with their own codes, 1046 and 1072, from either box they were pressed in.
INSTANTIATE_TEST_SUITE_P(
    Keys, VerificationTest,
    ::testing::Values(VerificationCase{"<Enter>", 0}, VerificationCase{"<Tab><Enter>", 27},
                      VerificationCase{"<Right><Left><Enter>", 0},
                      VerificationCase{"<Tab><STab><Enter>", 0},
                      VerificationCase{"x1<Tab>q<Enter>", 27}, VerificationCase{"<Esc>", 27},
                      VerificationCase{"<AltC>", 1046}, VerificationCase{"<Tab><Up>", 1072}));

struct NextFieldCase {
    EditExit exit;
    int32_t column, row;
    int32_t column_after, row_after;
};

// The field columns run from 1 to 4 here. PREVIOUS at column 1, NEXT at column 4 and ABOVE at row
// 1 stay where they are, and Escape and Help do not move at all.
TEST(NextField, MovesByTheExitCode) {
    constexpr NextFieldCase cases[] = {
        {EditExit::PREVIOUS, 3, 5, 2, 5}, {EditExit::PREVIOUS, 1, 5, 1, 5},
        {EditExit::NEXT, 3, 5, 4, 5},     {EditExit::NEXT, 4, 5, 4, 5},
        {EditExit::ABOVE, 3, 5, 3, 4},    {EditExit::ABOVE, 3, 1, 3, 1},
        {EditExit::BELOW, 3, 5, 3, 6},    {EditExit::ESCAPE, 3, 5, 3, 5},
        {EditExit::HELP, 3, 5, 3, 5},
    };
    for (const NextFieldCase& c : cases) {
        int32_t column = c.column;
        int32_t row = c.row;
        NEXT_FIELD(4, column, row, row, c.exit);
        EXPECT_EQ(column, c.column_after) << test::number(c.exit);
        EXPECT_EQ(row, c.row_after) << test::number(c.exit);
    }
}

// The fourth argument names the variable that an accepted field advances, and it may be the row or
// the column itself: first row goes from 5 to 6, then column from 2 to 3.
TEST(NextField, AcceptedAdvancesTheVariableGivenAsAdvance) {
    for (EditExit exit : {EditExit::ACCEPTED, EditExit::ACCEPTED_EMPTY}) {
        int32_t column = 2;
        int32_t row = 5;
        NEXT_FIELD(4, column, row, row, exit);
        EXPECT_EQ(row, 6);
        NEXT_FIELD(4, column, row, column, exit);
        EXPECT_EQ(column, 3);
    }
}

// The members stand in the order of the ADJACENT_VALUE arguments, with the maximum before the
// minimum.
struct AdjacentCase {
    int32_t value, default_value, step, maximum, minimum, direction;
    int32_t result;
};

TEST(AdjacentValue, StepsAndWraps) {
    // Direction 0 steps up, 1 and 2 step down, and passing a limit wraps to the other one. A
    // missing or out-of-range value takes the default if there is one, otherwise the limit where
    // the direction starts: 9 in the range 1 to 5 becomes 1 going up, or 2 when 2 is the default.
    // In the last case the value is already the largest int32_t, so the wrap must come out without
    // a 32-bit sum that overflows.
    constexpr AdjacentCase cases[] = {
        {5, -1, 1, 5, 1, 0, 1},
        {4, -1, 1, 5, 1, 0, 5},
        {-1, -1, 1, 5, 1, 2, 5},
        {-1, -1, 1, 5, 1, 0, 1},
        {-1, 3, 1, 5, 1, 0, 3},
        {-1, 3, 1, 5, 1, 2, 3},
        {1, -1, 1, 5, 1, 2, 5},
        {9, -1, 1, 5, 1, 0, 1},
        {9, 2, 1, 5, 1, 2, 2},
        {10, -1, 5, 20, 0, 0, 15},
        {20, -1, 5, 20, 0, 0, 0},
        {0, -1, 5, 20, 0, 1, 20},
        {2147483647, -1, 1, 2147483647, 0, 0, 0},
    };
    for (const AdjacentCase& c : cases) {
        int32_t value = c.value;
        ADJACENT_VALUE(value, c.default_value, c.step, c.maximum, c.minimum, c.direction);
        EXPECT_EQ(value, c.result) << c.value << " dir " << c.direction;
    }
}

}  // namespace
}  // namespace dorb::fields::testing
