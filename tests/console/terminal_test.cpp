/*
 * Drives the console through a scripted virtual terminal and checks when output reaches it, which
 * window sizes pass and how a run ends. Each test builds its own terminal first, because the free
 * console functions act on it without being handed it.
 */
#include "console/terminal.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "console/keyboard.h"
#include "console/screen_output.h"
#include "support/virtual_terminal.h"

namespace dorb::console {
namespace {

TEST(Output, GoesOutInOneWriteBeforeEachRead) {
    test::VirtualTerminal screen;
    screen.type("ab");
    const int32_t before = screen.scripted().write_count();
    DRAWBOX(20, 10, 1, 1);
    PUTSCREEN(2, 2, "Name:");
    // Two drawing calls leave the count unchanged; the INKEY below then adds one write that
    // carries both.
    EXPECT_EQ(screen.scripted().write_count(), before);
    INKEY(false);
    EXPECT_EQ(screen.scripted().write_count(), before + 1);
    PUTSCREEN(8, 2, "a");
    INKEY(false);
    EXPECT_EQ(screen.scripted().write_count(), before + 2);
    EXPECT_EQ(screen.row(2), "\u2502Name: a           \u2502");
}

TEST(Output, WindowMustBeAtLeastEightyByTwentyFour) {
    test::VirtualTerminal screen;
    const struct {
        int32_t columns, rows;
        bool large_enough;
    } cases[] = {{80, 24, true}, {79, 24, false}, {80, 23, false}, {200, 60, true}};
    for (const auto& c : cases) {
        screen.scripted().set_window_size(c.columns, c.rows);
        EXPECT_EQ(window_is_large_enough(), c.large_enough) << c.columns << " x " << c.rows;
    }
}

void say_goodbye() {
    std::fputs("hook ran", stderr);
}

TEST(EndOfRun, FlushesRunsTheHookAndExitsWithTheStatus) {
    // The exit happens in a child process, whose stderr is matched against the text the hook
    // writes.
    EXPECT_EXIT(
        {
            test::VirtualTerminal screen;
            screen.scripted().set_end_of_run_hook(say_goodbye);
            screen.scripted().finish_run(1);
        },
        ::testing::ExitedWithCode(1), "hook ran");
}

}  // namespace
}  // namespace dorb::console
