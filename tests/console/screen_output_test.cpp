/*
 * Checks the console output calls in two ways: by the exact bytes they send, and by what those
 * bytes do to the cells and cursor of a VirtualTerminal. The larger tests are tables of calls kept
 * to run later, and their loops give each entry a new terminal, so no output or cursor position
 * carries over. The calls take no terminal argument, so a VirtualTerminal has to exist before
 * them. They name the column before the row, while the bytes name the row first.
 */
#include "console/screen_output.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "console/colour.h"
#include "support/virtual_terminal.h"

namespace dorb::console {
namespace {

using test::Position;
using test::VirtualTerminal;

// Builds the expected bytes of erases that repeat one step. In " \x1B[02D" the blank moves the
// cursor one column right and the sequence two left, a net step of one to the left, so 80 of them
// reach column 1 from wherever the cursor stood. A count of zero or less gives an empty string.
std::string repeat(std::string_view piece, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += piece;
    return all;
}

struct BytesCase {
    const char* name;
    std::function<void()> call;
    std::string expected;
};

TEST(ScreenOutput, SendsExactlyTheseBytes) {
    // Expected bytes for CLS(74, 17, 6, 7, 3): on rows 7 to 17, a move to column 6 and 74 - 6 + 1
    // = 69 blanks. Positions have at least two digits, so rows 7 to 9 need a zero in front.
    std::string rectangle;
    for (int r = 7; r <= 17; ++r)
        rectangle +=
            (r < 10 ? "\x1B[0" : "\x1B[") + std::to_string(r) + ";06f" + std::string(69, ' ');
    rectangle += "\x1B[07;06f";

    // CLS takes the end column and row, the start column and row, then the mode. CLS(12, 4, 10, 4,
    // 7) blanks columns 10 to 12; with a start of 0, 0 the first pair is a size instead, so CLS(3,
    // 2, 0, 0, 3) writes three blanks on two rows. Of mode 0x10007 only the low 16 bits, 7, count.
    // The text of control characters is given a length because it contains a NUL, which would
    // otherwise end it.
    const BytesCase cases[] = {
        {"text at a position", [] { PUTSCREEN(6, 7, "AB"); }, "\x1B[07;06fAB"},
        {"text at the cursor", [] { PUTSCREEN(0, 0, "AB"); }, "AB"},
        {"empty text moves only", [] { PUTSCREEN(5, 5, ""); }, "\x1B[05;05f"},
        {"trailing blanks kept", [] { PUTSCREEN(0, 0, "A  "); }, "A  "},
        {"control characters of a text go out as blanks",
         [] { PUTSCREEN(0, 0, std::string_view("\x1B[2J\x1B]0;t\x07\r\n\0\x7F", 14)); },
         " [2J ]0;t     "},
        {"left", [] { CURSOR(-3, 0); }, "\x1B[03D"},
        {"right", [] { CURSOR(12, 0); }, "\x1B[12C"},
        {"down", [] { CURSOR(0, 4); }, "\x1B[04B"},
        {"up", [] { CURSOR(0, -4); }, "\x1B[04A"},
        {"no move for mixed signs", [] { CURSOR(2, -1); }, ""},
        {"no move for both negative", [] { CURSOR(-2, -1); }, ""},
        {"no move for 0, 0", [] { CURSOR(0, 0); }, ""},
        {"three digits do not fit", [] { CURSOR(100, 5); }, "\x1B[05;**f"},
        {"save and restore", [] { SAVE_CURSOR(), RESTORE_CURSOR(); }, "\x1B[s\x1B[u"},
        {"whole line", [] { CLS(0, 0, 1, 24, 4); }, "\x1B[24;01f\x1B[0K\x1B[24;01f"},
        {"rectangle of blanks", [] { CLS(74, 17, 6, 7, 3); }, rectangle},
        {"rest of line up to column 80", [] { CLS(80, 9, 1, 9, 7); }, "\x1B[09;01f\x1B[0K"},
        {"unknown mode clears the screen", [] { CLS(5, 5, 5, 5, 9); }, "\x1B[01;01f\x1B[2J"},
        {"mode from the low 16 bits", [] { CLS(6, 2, 5, 2, 0x10007); }, "\x1B[02;05f  \x1B[02;05f"},
        {"start of line, positioned", [] { CLS(0, 0, 10, 3, 5); },
         "\x1B[03;01f" + std::string(10, ' ') + "\x1B[03;10f"},
        {"start of line, at the cursor", [] { CLS(0, 0, 0, 0, 5); },
         "\x1B[s" + repeat(" \x1B[02D", 80) + "\x1B[u"},
        {"start of screen, positioned", [] { CLS(0, 0, 4, 3, 1); },
         "\x1B[01;01f\x1B[0K\x1B[02;01f\x1B[0K\x1B[03;01f    \x1B[03;04f"},
        {"start of screen, at the cursor", [] { CLS(0, 0, 0, 0, 1); },
         "\x1B[s" + repeat(" \x1B[02D", 80) + repeat("\x1B[01A\x1B[0K", 23) + "\x1B[u"},
        {"end of screen, positioned", [] { CLS(0, 0, 4, 22, 2); },
         "\x1B[22;04f\x1B[0K\x1B[23;01f\x1B[0K\x1B[24;01f\x1B[0K\x1B[22;04f"},
        {"end of screen, moved right first", [] { CLS(0, 0, 3, 0, 2); },
         "\x1B[03C\x1B[s\x1B[0K\x1B[80D" + repeat("\x1B[01B\x1B[0K", 23) + "\x1B[u"},
        {"rectangle at the cursor", [] { CLS(3, 2, 0, 0, 3); },
         "\x1B[s" + repeat("   \x1B[03D\x1B[01B", 2) + "\x1B[u"},
        {"rectangle at the cursor to the edge", [] { CLS(80, 2, 0, 0, 3); },
         "\x1B[s" + repeat("\x1B[0K\x1B[01B", 2) + "\x1B[u"},
        {"whole line at the cursor", [] { CLS(0, 0, 0, 0, 4); }, "\x1B[s\x1B[80D\x1B[0K\x1B[u"},
        {"rest of line after a move", [] { CLS(0, 0, -2, 0, 6); }, "\x1B[02D\x1B[0K"},
        {"part of line, positioned", [] { CLS(12, 4, 10, 4, 7); }, "\x1B[04;10f   \x1B[04;10f"},
        {"part of line at the cursor", [] { CLS(3, 0, 0, 0, 7); }, "\x1B[s   \x1B[u"},
        {"one horizontal character", [] { DRAWLINE(10, 5, 10, 5); }, "\x1B[05;10f\u2500"},
        {"backwards line moves only", [] { DRAWLINE(3, 5, 10, 5); }, "\x1B[05;10f"},
        {"vertical line", [] { DRAWLINE(4, 3, 4, 1); },
         "\x1B[01;04f\u2502\x1B[02;04f\u2502\x1B[03;04f\u2502"},
        {"upward line draws nothing", [] { DRAWLINE(4, 1, 4, 3); }, ""},
        {"slanted line draws nothing", [] { DRAWLINE(9, 9, 4, 3); }, ""},
        {"smallest box", [] { DRAWBOX(2, 2, 1, 1); },
         "\x1B[01;01f\u250C\x1B[01;02f\x1B[01;02f\u2510\x1B[02;01f\u2514\x1B[02;02f\x1B[02;02f"
         "\u2518"},
    };
    for (const BytesCase& c : cases) {
        VirtualTerminal screen;
        c.call();
        EXPECT_EQ(screen.output(), c.expected) << c.name;
    }
}

TEST(ScreenOutput, KindIsAnsi) {
    int32_t kind = 0;
    CRTTYPE(kind);
    EXPECT_EQ(kind, 2);
}

// Which cells an erase must blank, from the anchor (10, 5).
struct EraseCase {
    const char* name;
    std::function<void()> erase;
    // Asked about all 24 x 80 cells, so a case fails for a cell blanked outside its area as well
    // as for one left standing inside it.
    std::function<bool(int column, int row)> erased;
    Position cursor_after;
};

TEST(ScreenOutput, EraseModesBlankTheirPartOfTheScreen) {
    // Filling the screen leaves the cursor elsewhere, so this moves it to the anchor before the
    // erase. The inner lambda copies erase because it outlives the parameter; a reference would
    // dangle by the time the loop runs it.
    auto from_cursor = [](std::function<void()> erase) {
        return [erase] {
            CURSOR(10, 5);
            erase();
        };
    };
    // The positioned and cursor forms of a mode must blank the same cells. For the rectangle the
    // first names its end, column 30 and row 8, and the second its size, 30 - 10 + 1 = 21 columns
    // by 8 - 5 + 1 = 4 rows.
    const EraseCase cases[] = {
        {"0 screen", [] { CLS(0, 0, 10, 5, 0); }, [](int, int) { return true; }, {1, 1}},
        {"1 positioned",
         [] { CLS(0, 0, 10, 5, 1); },
         [](int c, int r) { return r < 5 || (r == 5 && c <= 10); },
         {10, 5}},
        {"1 at the cursor",
         from_cursor([] { CLS(0, 0, 0, 0, 1); }),
         [](int c, int r) { return r < 5 || (r == 5 && c <= 10); },
         {10, 5}},
        {"2 positioned",
         [] { CLS(0, 0, 10, 5, 2); },
         [](int c, int r) { return r > 5 || (r == 5 && c >= 10); },
         {10, 5}},
        {"2 at the cursor",
         from_cursor([] { CLS(0, 0, 0, 0, 2); }),
         [](int c, int r) { return r > 5 || (r == 5 && c >= 10); },
         {10, 5}},
        {"3 positioned",
         [] { CLS(30, 8, 10, 5, 3); },
         [](int c, int r) { return r >= 5 && r <= 8 && c >= 10 && c <= 30; },
         {10, 5}},
        {"3 to the right edge",
         [] { CLS(80, 8, 10, 5, 3); },
         [](int c, int r) { return r >= 5 && r <= 8 && c >= 10; },
         {10, 5}},
        {"3 at the cursor, width and height",
         from_cursor([] { CLS(21, 4, 0, 0, 3); }),
         [](int c, int r) { return r >= 5 && r <= 8 && c >= 10 && c <= 30; },
         {10, 5}},
        {"4 positioned", [] { CLS(0, 0, 10, 5, 4); }, [](int, int r) { return r == 5; }, {10, 5}},
        {"4 at the cursor",
         from_cursor([] { CLS(0, 0, 0, 0, 4); }),
         [](int, int r) { return r == 5; },
         {10, 5}},
        {"5 positioned",
         [] { CLS(0, 0, 10, 5, 5); },
         [](int c, int r) { return r == 5 && c <= 10; },
         {10, 5}},
        {"5 at the cursor",
         from_cursor([] { CLS(0, 0, 0, 0, 5); }),
         [](int c, int r) { return r == 5 && c <= 10; },
         {10, 5}},
        {"6 positioned",
         [] { CLS(0, 0, 10, 5, 6); },
         [](int c, int r) { return r == 5 && c >= 10; },
         {10, 5}},
        {"7 positioned",
         [] { CLS(30, 0, 10, 5, 7); },
         [](int c, int r) { return r == 5 && c >= 10 && c <= 30; },
         {10, 5}},
        {"7 at the cursor",
         from_cursor([] { CLS(21, 0, 0, 0, 7); }),
         [](int c, int r) { return r == 5 && c >= 10 && c <= 30; },
         {10, 5}},
    };
    for (const EraseCase& c : cases) {
        VirtualTerminal screen;
        const std::string filler(80, 'X');
        for (int r = 1; r <= 24; ++r) PUTSCREEN(1, r, std::string_view(filler));
        c.erase();
        int wrong = 0;
        for (int r = 1; r <= 24; ++r) {
            for (int col = 1; col <= 80; ++col) {
                const bool blank = screen.text(col, r, 1) == " ";
                // A mismatch in either direction counts, but only the first is reported: wrong++
                // runs just for mismatches and yields 0 once, so a bad mode prints one screen dump
                // instead of up to 1920.
                if (blank != c.erased(col, r) && wrong++ == 0)
                    ADD_FAILURE() << c.name << ": cell (" << col << ", " << r << ") "
                                  << (blank ? "erased" : "kept") << "\n"
                                  << screen.dump();
            }
        }
        EXPECT_EQ(screen.cursor(), c.cursor_after) << c.name;
    }
}

TEST(ScreenOutput, BoxShowsOnTheScreenWithItsColours) {
    VirtualTerminal screen;
    INITIALIZE_COLOR();
    ENABLE_COLOR();
    // Written before the box and inside its edges, to show that DRAWBOX leaves the interior alone.
    PUTSCREEN(10, 10, "inside");
    COLOR(1, 4, 6);  // bold cyan on blue
    DRAWBOX(74, 17, 6, 7);

    std::string edge;
    // Between corners in columns 6 and 74 lie 74 - 6 - 1 = 67 characters.
    for (int i = 0; i < 67; ++i) edge += "\u2500";
    EXPECT_EQ(screen.row(7), "     \u250C" + edge + "\u2510");
    EXPECT_EQ(screen.row(17), "     \u2514" + edge + "\u2518");
    for (int r = 8; r <= 16; ++r) {
        EXPECT_EQ(screen.text(6, r, 1), "\u2502") << r;
        EXPECT_EQ(screen.text(74, r, 1), "\u2502") << r;
    }
    EXPECT_EQ(screen.text(10, 10, 6), "inside");
    EXPECT_EQ(screen.row(18), "");

    const test::Cell corner = screen.cell(74, 17);
    EXPECT_EQ(corner.foreground, 6);
    EXPECT_EQ(corner.background, 4);
    EXPECT_TRUE(corner.bold);
    EXPECT_EQ(screen.cursor(), (Position{75, 17}));
}

}  // namespace
}  // namespace dorb::console
