/*
 * Checks the colour module by its two visible results: the escape sequences sent to a virtual
 * terminal and the setting that GET_CURRENT_COLOR reports. The colour state lives outside the
 * fixture, so SetUp brings it back to white on blue and clears the output before a test makes its
 * changes. The last test splits attribute bytes without a terminal.
 */
#include "console/colour.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/screen_output.h"
#include "support/virtual_terminal.h"

namespace dorb::console {
namespace {

struct Current {
    int32_t reverse, blink, bold, background, foreground;
    friend bool operator==(const Current&, const Current&) = default;
};

Current current() {
    Current c{};
    GET_CURRENT_COLOR(c.reverse, c.blink, c.bold, c.background, c.foreground);
    return c;
}

std::ostream& operator<<(std::ostream& out, const Current& c) {
    return out << "{" << c.reverse << ", " << c.blink << ", " << c.bold << ", " << c.background
               << ", " << c.foreground << "}";
}

// Each test starts from the system colours with colour on and white on blue current.
class Colour : public ::testing::Test {
  protected:
    // The order matters: COLOR does nothing while colour is disabled, as an earlier test may have
    // left it, and what these calls send is cleared last.
    void SetUp() override {
        INITIALIZE_COLOR();
        ENABLE_COLOR();
        COLOR(attribute::ALL_OFF, colour::BLUE, colour::WHITE);
        screen.clear_output();
    }
    test::VirtualTerminal screen;
};

// A flag that is on holds its code (7 reverse, 5 blink, 1 bold) and one that is off holds the code
// plus 10, hence 17, 15 and 11.
constexpr Current WHITE_ON_BLUE{17, 15, 11, 4, 7};
constexpr Current SYSTEM{17, 15, 11, 0, 7};

struct ChangeCase {
    const char* name;
    std::function<void()> change;
    std::string expected;
    Current after;
};

TEST_F(Colour, ChangesSendTheWholeSettingFromAReset) {
    // -1 keeps a part as it is. A change sends a reset, the flags that are on, then 30 +
    // foreground and 40 + background: yellow 3 on blue 4 gives 33;44. Reverse goes out as swapped
    // colours, 34;47, while the stored ones stay 4 and 7. With 70 the sum of 100 no longer fits
    // two digits and is sent as two asterisks.
    const ChangeCase cases[] = {
        {"bold yellow", [] { COLOR(1, -1, 3); }, "\x1B[00m\x1B[01m\x1B[33;44m", {17, 15, 1, 4, 3}},
        {"nothing changes but all is sent", [] { COLOR(-1, -1, -1); }, "\x1B[00m\x1B[37;44m",
         WHITE_ON_BLUE},
        {"bold and blink re-sent",
         [] { COLOR(1, -1, -1), COLOR(5, -1, -1), COLOR(-1, -1, -1); },
         "\x1B[00m\x1B[01m\x1B[37;44m"
         "\x1B[00m\x1B[01m\x1B[05m\x1B[37;44m"
         "\x1B[00m\x1B[01m\x1B[05m\x1B[37;44m",
         {17, 5, 1, 4, 7}},
        {"reverse swaps only what is sent",
         [] { COLOR(7, -1, -1); },
         "\x1B[00m\x1B[34;47m",
         {7, 15, 11, 4, 7}},
        {"black on black", [] { COLOR(0, 0, 0); }, "\x1B[00m\x1B[30;40m", {17, 15, 11, 0, 0}},
        {"all off clears the flags", [] { COLOR(1, -1, -1), COLOR(0, -1, -1); },
         "\x1B[00m\x1B[01m\x1B[37;44m\x1B[00m\x1B[37;44m", WHITE_ON_BLUE},
        {"unknown code changes nothing", [] { COLOR(3, -1, -1); }, "\x1B[00m\x1B[37;44m",
         WHITE_ON_BLUE},
        {"colour number too large",
         [] { COLOR(-1, -1, 70); },
         "\x1B[00m\x1B[**;44m",
         {17, 15, 11, 4, 70}},
        {"default setting",
         [] { SET_DEFAULT_COLOR(1, 4, 7); },
         "\x1B[00m\x1B[01m\x1B[37;44m",
         {17, 15, 1, 4, 7}},
        {"back to the default",
         [] { SET_DEFAULT_COLOR(1, 4, 7), COLOR(0, 6, 0), RESTORE_DEFAULT_COLOR(); },
         "\x1B[00m\x1B[01m\x1B[37;44m\x1B[00m\x1B[30;46m\x1B[00m\x1B[01m\x1B[37;44m",
         {17, 15, 1, 4, 7}},
        {"back to the system colours", [] { RESTORE_SYSTEM_COLOR(); }, "\x1B[00m\x1B[37;40m",
         SYSTEM},
        {"bold text puts bold back", [] { BOLD(3, 2, "Hi"); },
         "\x1B[00m\x1B[01m\x1B[37;44m\x1B[02;03fHi\x1B[00m\x1B[37;44m", WHITE_ON_BLUE},
        {"bold text keeps bold that was on",
         [] { COLOR(1, -1, -1), BOLD(0, 0, "Hi"); },
         "\x1B[00m\x1B[01m\x1B[37;44m\x1B[00m\x1B[01m\x1B[37;44mHi\x1B[00m\x1B[01m\x1B[37;44m",
         {17, 15, 1, 4, 7}},
    };
    for (const ChangeCase& c : cases) {
        // Called by hand because the framework runs it once for the whole table, and each case
        // must begin from white on blue.
        SetUp();
        c.change();
        EXPECT_EQ(screen.output(), c.expected) << c.name;
        EXPECT_EQ(current(), c.after) << c.name;
    }
}

TEST_F(Colour, SwitchedOffNothingIsSentOrChanged) {
    SET_DEFAULT_COLOR(1, 4, 7);
    // Makes the current setting differ from the default, so a RESTORE_DEFAULT_COLOR that still
    // acted would be noticed below.
    COLOR(5, 2, 3);
    const Current before = current();
    DISABLE_COLOR();
    screen.clear_output();

    COLOR(1, -1, 3);
    SET_DEFAULT_COLOR(0, 0, 0);
    RESTORE_SYSTEM_COLOR();
    RESTORE_DEFAULT_COLOR();
    BOLD(1, 1, "plain");
    EXPECT_EQ(screen.output(), "\x1B[01;01fplain");
    EXPECT_EQ(current(), before);

    ENABLE_COLOR();
    RESTORE_DEFAULT_COLOR();  // the default set before switching off survived
    EXPECT_EQ(current(), (Current{17, 15, 1, 4, 7}));
}

TEST_F(Colour, SavedCodesPutEverythingBack) {
    COLOR(7, -1, -1);
    COLOR(5, -1, 2);
    const Current saved = current();
    COLOR(0, 1, 6);
    COLOR(1, -1, -1);
    // COLOR takes one flag code per call, so three calls are needed. The saved bold code is 11,
    // which switches off the bold set just above.
    COLOR(saved.reverse, saved.background, saved.foreground);
    COLOR(saved.blink, -1, -1);
    COLOR(saved.bold, -1, -1);
    EXPECT_EQ(current(), saved);
}

TEST_F(Colour, SystemColoursAreReadFromTheCellUnderTheCursor) {
    INITIALIZE_COLOR();
    // A dot is written and then wiped with a blank, stepping back one column each time, so row 1
    // ends empty and the cursor returns to its place.
    EXPECT_EQ(screen.output(), ".\x1B[01D \x1B[01D");
    EXPECT_EQ(current(), SYSTEM);
    EXPECT_EQ(screen.row(1), "");
    EXPECT_EQ(screen.cursor(), (test::Position{1, 1}));
}

TEST(ColourAttribute, SplitsIntoAnsiColoursAndFlags) {
    struct Case {
        int32_t attribute;
        int32_t foreground, background;
        bool bold, blink;
    };
    // Bits 0 to 2 are the foreground, 3 bold, 4 to 6 the background, 7 blink. Red and blue trade
    // bits between the two numberings: 0x1E has background 1, which becomes 4, and foreground 6
    // plus bold, which becomes 3.
    const Case cases[] = {
        {0x1E, 3, 4, true, false},  {0x07, 7, 0, false, false}, {0x01, 4, 0, false, false},
        {0x02, 2, 0, false, false}, {0x03, 6, 0, false, false}, {0x04, 1, 0, false, false},
        {0x05, 5, 0, false, false}, {0x06, 3, 0, false, false}, {0x70, 0, 7, false, false},
        {0xCF, 7, 1, true, true},
    };
    for (const Case& c : cases) {
        bool reverse = true, blink = false, bold = false;
        int32_t background = -1, foreground = -1;
        split_attribute(c.attribute, reverse, blink, bold, background, foreground);
        EXPECT_EQ(foreground, c.foreground) << c.attribute;
        EXPECT_EQ(background, c.background) << c.attribute;
        EXPECT_EQ(bold, c.bold) << c.attribute;
        EXPECT_EQ(blink, c.blink) << c.attribute;
        EXPECT_FALSE(reverse) << c.attribute;
    }
}

}  // namespace
}  // namespace dorb::console
