#include "driver/main_screen.h"

#include <gtest/gtest.h>

#include <string>

#include "card/race_card.h"
#include "support/virtual_terminal.h"
#include "util/dates.h"

namespace dorb::driver {
namespace {

using test::Key;
using test::VirtualTerminal;

int32_t day_number(int32_t year, int32_t month, int32_t day) {
    int32_t n = 0;
    util::DATEED(n, year, month, day, util::DATEED_ENCODE);
    return n;
}

TEST(MainScreen, BannerAloneWithoutADate) {
    VirtualTerminal screen;
    MAIN_SCREEN("", card::MISSING, card::MISSING);
    EXPECT_EQ(screen.row(1), std::string(PROGRAM_BANNER));
    EXPECT_EQ(screen.text(1, 2, 1), "─");
    EXPECT_EQ(screen.text(79, 23, 1), "─");
    EXPECT_EQ(screen.text(80, 23, 1), " ");
}

TEST(MainScreen, TitleDateAndRaceSpreadSoTheRaceEndsInColumn79) {
    VirtualTerminal screen;
    const std::string name35 = "Thirty Five Characters Track Name X";
    ASSERT_EQ(name35.size(), 35u);
    MAIN_SCREEN(util::Text<35>(name35.c_str()), 5, day_number(93, 7, 4));
    // FREE = 78 - 7 - 4 - 35 - 8 = 24, GAP = 8: title at 14, date at 57, race at 73.
    EXPECT_EQ(screen.text(1, 1, 5), "DORB:");
    EXPECT_EQ(screen.text(14, 1, 35), name35);
    EXPECT_EQ(screen.text(57, 1, 8), " 7/04/93");
    EXPECT_EQ(screen.text(73, 1, 8), "Race  5 ");
}

TEST(MainScreen, BlankTitleLeavesTheDateWhereTheTitleWouldStart) {
    VirtualTerminal screen;
    MAIN_SCREEN(util::Text<35>(), card::MISSING, day_number(0, 1, 5));
    // FREE = 78 - 7 - 4 - 0 - 8 = 59, GAP = 19: the date at 27; the race text is not shown.
    EXPECT_EQ(screen.row(1), "DORB:" + std::string(21, ' ') + " 1/05/00");
}

TEST(Escape, OnlyYesNoAndEnterAnswer) {
    struct Case {
        const char* keys;
        bool enter;
        int32_t answer;
    };
    const Case cases[] = {
        {"xq Y", false, 1}, {"y", false, 1}, {"abN", false, 0}, {"n", false, 0}, {"z", true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        VirtualTerminal screen;
        screen.type(c.keys);
        if (c.enter) screen.press(Key::Enter);
        int32_t answer = -1;
        ESCAPE(answer);
        EXPECT_EQ(answer, c.answer);
        EXPECT_FALSE(screen.script_exhausted());
    }
}

TEST(Escape, BoxIsRemovedAfterTheAnswer) {
    VirtualTerminal screen;
    screen.press(Key::Escape);  // ignored, like every key but the answers
    screen.type("n");
    int32_t answer = -1;
    ESCAPE(answer);
    EXPECT_EQ(answer, 0);
    for (int32_t row = 10; row <= 15; ++row) EXPECT_EQ(screen.row(row), "") << row;
}

}  // namespace
}  // namespace dorb::driver
