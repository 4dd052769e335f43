#include "console/screen_memory.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "console/colour.h"
#include "console/screen_output.h"
#include "support/virtual_terminal.h"

namespace dorb::console {
namespace {

using test::Cell;
using test::Position;
using test::VirtualTerminal;

struct Snapshot {
    std::vector<Cell> cells;
    Position cursor;
};

Snapshot snapshot(const VirtualTerminal& screen) {
    Snapshot shot;
    for (int32_t r = 1; r <= SCREEN_ROWS; ++r)
        for (int32_t c = 1; c <= SCREEN_COLUMNS; ++c) shot.cells.push_back(screen.cell(c, r));
    shot.cursor = screen.cursor();
    return shot;
}

// A cell never written and a blank in the default colours look the same.
std::string shown(const std::string& text) {
    return text.empty() ? " " : text;
}

// Draws with every kind of output the screens use, in a terminal that then loses its screen;
// the repaint into a fresh one must show the same cells, colours and cursor.
TEST(ScreenMemory, TheRepaintShowsWhatTheOutputHadDrawn) {
    Snapshot drawn;
    ScreenMemory memory;
    {
        VirtualTerminal screen;
        CLS(0, 0, 0, 0, erase::SCREEN);
        SET_DEFAULT_COLOR(1, colour::BLUE, colour::WHITE);
        RESTORE_SYSTEM_COLOR();
        PUTSCREEN(1, 1, "DORB:   Aqueduct   6/15/93   Race  5");
        DRAWLINE(79, 2, 1, 2);
        RESTORE_DEFAULT_COLOR();
        CLS(68, 19, 11, 5, erase::RECTANGLE);
        DRAWBOX(68, 19, 11, 5);
        COLOR(attribute::BLINK_ON, colour::RED, colour::YELLOW);
        PUTSCREEN(14, 10, "[6 f.  ]");
        BOLD(30, 10, "Clm \x9C");
        RESTORE_SYSTEM_COLOR();
        CLS(80, 12, 40, 12, erase::TO_RIGHT);
        CURSOR(20, 14);
        SAVE_CURSOR();
        CURSOR(3, 0);
        PUTSCREEN(0, 0, "rel");
        CURSOR(0, 2);
        CURSOR(-2, 0);
        PUTSCREEN(0, 0, "x");
        RESTORE_CURSOR();
        CLS(0, 0, 0, 0, erase::LINE);
        PUTSCREEN(76, 24, "end!");
        COLOR(attribute::BOLD_ON, colour::GREEN, colour::BLACK);
        CURSOR(52, 10);
        drawn = snapshot(screen);
        memory = screen.scripted().screen_memory();
    }
    VirtualTerminal fresh;
    fresh.scripted().screen_memory() = memory;
    fresh.scripted().repaint_screen();
    const Snapshot repainted = snapshot(fresh);
    for (std::size_t i = 0; i < drawn.cells.size(); ++i) {
        const Cell& a = drawn.cells[i];
        const Cell& b = repainted.cells[i];
        SCOPED_TRACE(testing::Message() << "column " << i % 80 + 1 << " row " << i / 80 + 1);
        EXPECT_EQ(shown(b.text), shown(a.text));
        // The foreground of a blank shows nowhere; terminals differ in what they keep there.
        if (shown(a.text) != " ") {
            EXPECT_EQ(b.foreground, a.foreground);
        }
        EXPECT_EQ(b.background, a.background);
        EXPECT_EQ(b.bold, a.bold);
        EXPECT_EQ(b.blink, a.blink);
    }
    EXPECT_EQ(repainted.cursor, drawn.cursor);
    // Text written after the repaint keeps the colours that were current.
    PUTSCREEN(0, 0, "y");
    EXPECT_EQ(fresh.cell(52, 10).background, colour::GREEN);
    EXPECT_TRUE(fresh.cell(52, 10).bold);
}

TEST(ScreenMemory, TheSmallWindowMessageLeavesTheScreenToRepaint) {
    VirtualTerminal screen;
    PUTSCREEN(10, 5, "Lucky Star");
    screen.scripted().show_window_too_small();
    EXPECT_EQ(screen.row(1), WINDOW_TOO_SMALL_MESSAGE);
    EXPECT_EQ(screen.row(5), "");
    screen.scripted().repaint_screen();
    EXPECT_EQ(screen.row(1), "");
    EXPECT_EQ(screen.row(5), "         Lucky Star");
}

}  // namespace
}  // namespace dorb::console
