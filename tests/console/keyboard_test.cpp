/*
 * Tests INKEY, PAUSE and the bell against a virtual terminal, which hands out scripted keys and
 * records the output. A test queues its input, calls the code, then compares the returned codes,
 * the raw escape sequences or the final cursor position. Keys left unread stay in the script, so a
 * following INKEY shows how much was consumed.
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
        Key key;
        int32_t code;
    } cases[] = {
        {Key::Enter, key::ENTER},
        {Key::Escape, key::ESCAPE},
        {Key::Tab, key::TAB},
        {Key::ShiftTab, key::SHIFT_TAB},
        {Key::Backspace, key::BACKSPACE},
        {Key::Up, key::UP},
        {Key::Down, key::DOWN},
        {Key::Left, key::LEFT},
        {Key::Right, key::RIGHT},
        {Key::Home, key::HOME},
        {Key::End, key::END},
        {Key::Ins, key::INSERT},
        {Key::Del, key::DELETE},
        {Key::PageUp, key::PAGE_UP},
        {Key::PageDown, key::PAGE_DOWN},
        {Key::AltC, key::ALT_C},
        {Key::F1, 1059},
        {Key::F2, 1060},
        {Key::F3, 1061},
        {Key::F4, 1062},
        {Key::F5, 1063},
        {Key::F6, 1064},
        {Key::F7, 1065},
        {Key::F8, 1066},
        {Key::F9, 1067},
        {Key::F10, key::F10},
    };
    VirtualTerminal screen;
    // All keys are queued before the first is read, so the test also covers their order and that
    // no key eats into the next.
    for (const auto& c : cases) screen.press(c.key);
    for (const auto& c : cases) EXPECT_EQ(INKEY(false), c.code) << static_cast<int>(c.key);
    EXPECT_FALSE(screen.script_exhausted());
}

TEST(Keyboard, TypedTextIncludingCodePageCharacters) {
    VirtualTerminal screen;
    screen.type("A?\u00E9\u00BD");
    EXPECT_EQ(INKEY(false), 'A');
    EXPECT_EQ(INKEY(false), '?');
    EXPECT_EQ(INKEY(false), 130);
    EXPECT_EQ(INKEY(false), 171);
    EXPECT_EQ(screen.output(), "");
}

TEST(Keyboard, EscapeFollowedByTextIsTwoKeys) {
    VirtualTerminal screen;
    screen.press(Key::Escape);
    screen.type("[A");
    // The same three bytes run together would be the Up key; the scripted Escape press stands
    // alone.
    EXPECT_EQ(INKEY(false), key::ESCAPE);
    EXPECT_EQ(INKEY(false), '[');
    EXPECT_EQ(INKEY(false), 'A');
}

TEST(Keyboard, CharacterWithoutCodePageFormRingsTheBell) {
    VirtualTerminal screen;
    screen.type("\u20ACx");
    // The euro sign has no code page form, so INKEY rings the bell and goes on reading instead of
    // returning a code for it.
    EXPECT_EQ(INKEY(false), 'x');
    EXPECT_EQ(screen.output(), "\x07");
}

TEST(Keyboard, EchoWritesThePrintableKey) {
    VirtualTerminal screen;
    screen.type("a\r");
    EXPECT_EQ(INKEY(true), 'a');
    EXPECT_EQ(INKEY(true), key::ENTER);
    EXPECT_EQ(screen.output(), "a");
}

TEST(Keyboard, AfterTheScriptEveryKeyIsEscape) {
    VirtualTerminal screen;
    screen.type("z");
    EXPECT_EQ(INKEY(false), 'z');
    // Reading the last scripted key does not count as running dry; the read after it does.
    EXPECT_FALSE(screen.script_exhausted());
    EXPECT_EQ(INKEY(false), key::ESCAPE);
    EXPECT_EQ(INKEY(false), key::ESCAPE);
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
    // x, blank and Up do not end the wait, and the n after Enter must still be there for the later
    // INKEY.
    screen.type("x ");
    screen.press(Key::Up);
    screen.press(Key::Enter);
    screen.type("n");
    PAUSE();
    // The 27 blanks match the length of the prompt, and the cursor ends one row above it.
    EXPECT_EQ(screen.output(), "\x1B[24;01fEnter RETURN to continue...\x1B[24;01f" +
                                   std::string(27, ' ') + "\x1B[23;01f");
    EXPECT_EQ(screen.row(24), "");
    EXPECT_EQ(screen.cursor(), (test::Position{1, 23}));
    EXPECT_EQ(INKEY(false), 'n');
}

TEST(Pause, RedirectedInputConsumesExactlyOneLine) {
    VirtualTerminal screen;
    screen.set_input_is_terminal(false);
    INITIALIZE_PAUSE_MESSAGE(1, 24);
    // The line is taken up to its line feed, escape sequence included, so the next key is the
    // first letter of the second line.
    screen.type("line one\x1B[A\nnext\n");
    PAUSE();
    EXPECT_EQ(INKEY(false), 'n');
    EXPECT_FALSE(screen.script_exhausted());
}

TEST(Pause, WithoutAPositionStartsANewLine) {
    VirtualTerminal screen;
    INITIALIZE_PAUSE_MESSAGE(0, 0);
    PUTSCREEN(5, 10, "");
    screen.press(Key::Enter);
    PAUSE();
    // The line break leads from row 10 to row 11. The prompt is wiped there by stepping back 27
    // columns twice, and one step up ends on row 10.
    EXPECT_EQ(screen.output(), "\x1B[10;05f\r\nEnter RETURN to continue...\x1B[27D" +
                                   std::string(27, ' ') + "\x1B[27D\x1B[01A");
    EXPECT_EQ(screen.row(11), "");
    EXPECT_EQ(screen.cursor(), (test::Position{1, 10}));
}

TEST(Pause, AtARelativeMoveStepsBackOverThePrompt) {
    VirtualTerminal screen;
    INITIALIZE_PAUSE_MESSAGE(3, 0);
    PUTSCREEN(5, 10, "");
    screen.press(Key::Enter);
    PAUSE();
    // No row is given, so 3 is a move to the right: column 5 + 3 = 8. Both steps back return
    // there, and the step up ends on row 9.
    EXPECT_EQ(screen.output(), "\x1B[10;05f\x1B[03CEnter RETURN to continue...\x1B[27D" +
                                   std::string(27, ' ') + "\x1B[27D\x1B[01A");
    EXPECT_EQ(screen.row(10), "");
    EXPECT_EQ(screen.cursor(), (test::Position{8, 9}));
}

TEST(Pause, EndOfInputEndsTheWait) {
    VirtualTerminal screen;
    INITIALIZE_PAUSE_MESSAGE(1, 24);
    PAUSE();
    EXPECT_TRUE(screen.script_exhausted());
    // One end of input is enough: PAUSE does not ask again after it.
    EXPECT_EQ(screen.scripted().end_of_input_count(), 1);
}

}  // namespace
}  // namespace dorb::console
