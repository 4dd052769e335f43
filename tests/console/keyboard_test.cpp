/*
 * Plays scripted input through a VirtualTerminal and checks what INKEY, RINGBELL, STDIN and PAUSE
 * read from it and write to it. press and type queue the input before the call under test, which
 * then takes it in order; once the script has run out, INKEY returns Escape. The checks compare
 * the exact bytes sent and, for most of the pauses, the row and cursor they leave.
 * INITIALIZE_PAUSE_MESSAGE has to come before PAUSE, since it sets where the prompt goes.
 */
#include "console/keyboard.h"

#include <gtest/gtest.h>

#include "console/key_codes.h"
#include "console/screen_output.h"
#include "support/virtual_terminal.h"

namespace dorb::console {
namespace {

using test::Key;
using test::VirtualTerminal;

TEST(Keyboard, NamedKeysArriveAsTheirCodes) {
    const struct {
        // Key without a qualifier is the test terminal's type in this namespace, so the codes
        // INKEY returns need console:: in front.
        Key key;
        console::Key code;
    } cases[] = {
        {Key::Enter, console::Key::ENTER},
        {Key::Escape, console::Key::ESCAPE},
        {Key::Tab, console::Key::TAB},
        {Key::ShiftTab, console::Key::SHIFT_TAB},
        {Key::Backspace, console::Key::BACKSPACE},
        {Key::Up, console::Key::UP},
        {Key::Down, console::Key::DOWN},
        {Key::Left, console::Key::LEFT},
        {Key::Right, console::Key::RIGHT},
        {Key::Home, console::Key::HOME},
        {Key::End, console::Key::END},
        {Key::Ins, console::Key::INSERT},
        {Key::Del, console::Key::DELETE},
        {Key::PageUp, console::Key::PAGE_UP},
        {Key::PageDown, console::Key::PAGE_DOWN},
        {Key::AltC, console::Key::ALT_C},
        {Key::F1, console::Key{1059}},
        {Key::F2, console::Key{1060}},
        {Key::F3, console::Key{1061}},
        {Key::F4, console::Key{1062}},
        {Key::F5, console::Key{1063}},
        {Key::F6, console::Key{1064}},
        {Key::F7, console::Key{1065}},
        {Key::F8, console::Key{1066}},
        {Key::F9, console::Key{1067}},
        {Key::F10, console::Key::F10},
    };
    VirtualTerminal screen;
    // The whole script is queued before the first read, so each INKEY must take one key and leave
    // the sequences behind it alone.
    for (const auto& c : cases) screen.press(c.key);
    for (const auto& c : cases) EXPECT_EQ(INKEY(false), c.code) << static_cast<int>(c.key);
    // Taking the last key does not count as exhausting the script; a read past it does.
    EXPECT_FALSE(screen.script_exhausted());
}

TEST(Keyboard, TypedTextIncludingCodePageCharacters) {
    VirtualTerminal screen;
    screen.type("A?\u00E9\u00BD");
    EXPECT_EQ(INKEY(false), character_key('A'));
    EXPECT_EQ(INKEY(false), character_key('?'));
    EXPECT_EQ(INKEY(false), character_key(130));
    EXPECT_EQ(INKEY(false), character_key(171));
    // With false as its argument INKEY echoes nothing.
    EXPECT_EQ(screen.output(), "");
}

TEST(Keyboard, EscapeFollowedByTextIsTwoKeys) {
    VirtualTerminal screen;
    // Run together, ESC [ A would decode as Up. A key given to press stays apart from the text
    // that follows, so three keys come out.
    screen.press(Key::Escape);
    screen.type("[A");
    EXPECT_EQ(INKEY(false), console::Key::ESCAPE);
    EXPECT_EQ(INKEY(false), character_key('['));
    EXPECT_EQ(INKEY(false), character_key('A'));
}

TEST(Keyboard, CharacterWithoutCodePageFormRingsTheBell) {
    VirtualTerminal screen;
    screen.type("\u20ACx");
    // The euro sign yields no key: INKEY rings the bell and goes on to the next character within
    // the same call.
    EXPECT_EQ(INKEY(false), character_key('x'));
    EXPECT_EQ(screen.output(), "\x07");
}

TEST(Keyboard, EchoWritesThePrintableKey) {
    VirtualTerminal screen;
    screen.type("a\r");
    EXPECT_EQ(INKEY(true), character_key('a'));
    EXPECT_EQ(INKEY(true), console::Key::ENTER);
    // The return is delivered as a key but not echoed.
    EXPECT_EQ(screen.output(), "a");
}

TEST(Keyboard, AfterTheScriptEveryKeyIsEscape) {
    VirtualTerminal screen;
    screen.type("z");
    EXPECT_EQ(INKEY(false), character_key('z'));
    EXPECT_FALSE(screen.script_exhausted());
    EXPECT_EQ(INKEY(false), console::Key::ESCAPE);
    EXPECT_EQ(INKEY(false), console::Key::ESCAPE);
    EXPECT_TRUE(screen.script_exhausted());
}

TEST(Keyboard, BellAndStandardInput) {
    VirtualTerminal screen;
    RINGBELL();
    EXPECT_EQ(screen.output(), "\x07");
    bool is_console = false;
    STDIN(is_console);
    EXPECT_TRUE(is_console);
    screen.set_input_is_terminal(false);
    STDIN(is_console);
    EXPECT_FALSE(is_console);
}

TEST(Pause, AtAPositionWaitsForEnterAndLeavesNoPrompt) {
    VirtualTerminal screen;
    INITIALIZE_PAUSE_MESSAGE(1, 24);
    // The text and the arrow must be swallowed without ending the wait, which Enter alone does.
    screen.type("x ");
    screen.press(Key::Up);
    screen.press(Key::Enter);
    // Queued behind Enter, so it must still be there for the INKEY at the end.
    screen.type("n");
    PAUSE();
    // The prompt is 27 characters long: it is written at row 24, overwritten there with 27 blanks,
    // and the cursor is then left one row higher.
    EXPECT_EQ(screen.output(), "\x1B[24;01fEnter RETURN to continue...\x1B[24;01f" +
                                   std::string(27, ' ') + "\x1B[23;01f");
    EXPECT_EQ(screen.row(24), "");
    EXPECT_EQ(screen.cursor(), (test::Position{1, 23}));
    EXPECT_EQ(INKEY(false), character_key('n'));
}

TEST(Pause, RedirectedInputConsumesExactlyOneLine) {
    VirtualTerminal screen;
    screen.set_input_is_terminal(false);
    INITIALIZE_PAUSE_MESSAGE(1, 24);
    // The escape sequence is just part of the first line here, and the line feed ends the pause
    // where a key would on a terminal.
    screen.type("line one\x1B[A\nnext\n");
    PAUSE();
    EXPECT_EQ(INKEY(false), character_key('n'));
    EXPECT_FALSE(screen.script_exhausted());
}

TEST(Pause, WithoutAPositionStartsANewLine) {
    VirtualTerminal screen;
    INITIALIZE_PAUSE_MESSAGE(0, 0);
    // The empty text merely moves the cursor to column 5, row 10, so the starting point of the
    // prompt is known.
    PUTSCREEN(5, 10, "");
    screen.press(Key::Enter);
    PAUSE();
    // The new line puts the prompt on row 11. Moving 27 columns back, blanking and moving back
    // again returns to column 1, and the step up ends on row 10.
    EXPECT_EQ(screen.output(), "\x1B[10;05f\r\nEnter RETURN to continue...\x1B[27D" +
                                   std::string(27, ' ') + "\x1B[27D\x1B[01A");
    EXPECT_EQ(screen.row(11), "");
    EXPECT_EQ(screen.cursor(), (test::Position{1, 10}));
}

TEST(Pause, AtARelativeMoveStepsBackOverThePrompt) {
    VirtualTerminal screen;
    // With row 0 the 3 is a distance to the right and not a column: from column 5 the prompt
    // starts at 8, where the cursor also ends, one row up.
    INITIALIZE_PAUSE_MESSAGE(3, 0);
    PUTSCREEN(5, 10, "");
    screen.press(Key::Enter);
    PAUSE();
    EXPECT_EQ(screen.output(), "\x1B[10;05f\x1B[03CEnter RETURN to continue...\x1B[27D" +
                                   std::string(27, ' ') + "\x1B[27D\x1B[01A");
    EXPECT_EQ(screen.row(10), "");
    EXPECT_EQ(screen.cursor(), (test::Position{8, 9}));
}

TEST(Pause, EndOfInputEndsTheWait) {
    VirtualTerminal screen;
    INITIALIZE_PAUSE_MESSAGE(1, 24);
    // Nothing was queued, so the first read already meets the end of the input, and PAUSE must
    // return instead of waiting for an Enter that cannot come.
    PAUSE();
    EXPECT_TRUE(screen.script_exhausted());
    // A count of one shows that the wait does not go on reading after the end.
    EXPECT_EQ(screen.scripted().end_of_input_count(), 1);
}

}  // namespace
}  // namespace dorb::console
