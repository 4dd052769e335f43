/*
 * Plays scripted keystrokes into the paceline selection screen on a virtual terminal, then
 * compares the exit number, the pacelines left on the shared RACE_CARD and the text drawn. A test
 * puts its rows on the card, queues its keys and then calls run(), which gives 0 when the screen
 * was accepted and 27 when Escape left it. Loops over cases call fresh() and then prepare(), in
 * that order, because fresh() empties the card that prepare() fills.
 */
#include <gtest/gtest.h>

#include "card/race_card.h"
#include "card/track_file.h"
#include "screen_fixture.h"
#include "screens/screens.h"

namespace dorb::screens::test {
namespace {

using card::RACE_CARD;

constexpr int32_t ENTRY = 3;
constexpr int32_t M = card::MISSING;

// Looks the id up through the card code, so that the expectations do not depend on how tracks are
// numbered.
int32_t track_id(const char* code) {
    int32_t id = 0;
    card::GET_TRACK_ID(id, code);
    return id;
}

class PacelineSelectionTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        prepare();
    }
    void prepare() {
        RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
        RACE_CARD.ENTRY_NAME(ENTRY) = "Ruffian";
        RACE_CARD.TODAY_TRACK = "AQU";
        RACE_CARD.TODAY_DISTANCE = 1320;
        RACE_CARD.TODAY_CLASS = 3;
    }
    int32_t run() {
        fields::EditExit key{};
        PACELINE_SELECTION_SCREEN(key, help, ENTRY, dates);
        return dorb::test::number(key);
    }
    // Dates row k May k, 1993, and leaves the other columns of the row as they are.
    void fill_dates(int32_t rows) {
        for (int32_t k = 1; k <= rows; ++k) RACE_CARD.PL_DATE(ENTRY, k) = day_number(5, k, 93);
    }
};

TEST_F(PacelineSelectionTest, EnterOnTheFirstEmptyDateEndsWithNoPacelines) {
    // A stale count over an empty grid: the 0 expected below shows that completing the screen
    // counts the rows anew.
    RACE_CARD.PACELINE_COUNT(ENTRY) = 4;
    keys({Key::Enter, Key::Enter});
    EXPECT_EQ(run(), 0);
    expect_script_used();
    EXPECT_EQ(RACE_CARD.PACELINE_COUNT(ENTRY), 0);
}

TEST_F(PacelineSelectionTest, EnterOnlyEntryFillsColumnByColumn) {
    keys({"050193",  "041593",   "040193",   Key::Enter,  // the dates, then the end of the list
          "aqu",     "bel",      "zzz",                   // tracks of rows 1 to 3
          "6",       "8",        "9",                     // distances
          "f",       "o",        "x",                     // conditions
          "c",       "5000",     Key::Enter,              // class and price, row by row
          "a",       Key::Enter, "m",        Key::Enter,  //
          Key::Enter});                                   // OK
    EXPECT_EQ(run(), 0);
    expect_script_used();
    EXPECT_EQ(RACE_CARD.PACELINE_COUNT(ENTRY), 3);
    struct Row {
        int32_t date, track, distance, condition, class_code, price;
    };
    // Distances are kept at 220 to the furlong, so "6" gives 1320 and "9" gives 1980. Condition
    // "f" is stored as 1, "o" and "x" both as 0; classes "m", "c" and "a" become 1, 2 and 3. A
    // price passed with Enter stays M.
    const Row expected[] = {
        {day_number(5, 1, 93), track_id("AQU"), 1320, 1, 2, 5000},
        {day_number(4, 15, 93), track_id("BEL"), 1760, 0, 3, M},
        {day_number(4, 1, 93), track_id("Zzz"), 1980, 0, 1, M},
    };
    for (int32_t k = 1; k <= 3; ++k) {
        SCOPED_TRACE(k);
        const Row& e = expected[k - 1];
        EXPECT_EQ(RACE_CARD.PL_DATE(ENTRY, k), e.date);
        EXPECT_EQ(RACE_CARD.PL_TRACK(ENTRY, k), e.track);
        EXPECT_EQ(RACE_CARD.PL_DISTANCE(ENTRY, k), e.distance);
        EXPECT_EQ(RACE_CARD.PL_CONDITION(ENTRY, k), e.condition);
        EXPECT_EQ(RACE_CARD.PL_CLASS(ENTRY, k), e.class_code);
        EXPECT_EQ(RACE_CARD.PL_PRICE(ENTRY, k), e.price);
    }
    // A known track in the file's spelling, an unknown one as typed.
    expect_text(7, 9, "[ 4/15/93]      [BEL]      [1 mile]       [Off]       [Alw /      ]");
    // Grid row k stands on screen row 7 + k: row 3 is on 10, and 11 shows the empty row 4 that was
    // opened when the list ended.
    expect_text(7, 10, "[ 4/01/93]      [Zzz]");
    expect_text(7, 11, "[  /  /  ]      [   ]");
}

TEST_F(PacelineSelectionTest, PlusOnAnEmptyFieldStartsFromToday) {
    struct Case {
        const char* name;
        // Tabs from the date of row 1, where the cursor starts: 1 reaches the track, 2 the
        // distance, 4 the class.
        int32_t tabs;
        int32_t (*value)();
        int32_t expected;
    };
    const Case cases[] = {
        {"track", 1, [] { return RACE_CARD.PL_TRACK(ENTRY, 1); }, track_id("AQU")},
        {"distance", 2, [] { return RACE_CARD.PL_DISTANCE(ENTRY, 1); }, 1320},
        {"class", 4, [] { return RACE_CARD.PL_CLASS(ENTRY, 1); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        prepare();
        screen().press(Key::Tab, c.tabs);
        // Enter accepts the value that "+" proposed; it stays on the card although Escape then
        // leaves the screen.
        keys({"+", Key::Enter, Key::Escape});
        EXPECT_EQ(run(), 27);
        EXPECT_EQ(c.value(), c.expected);
    }
}

TEST_F(PacelineSelectionTest, TenRowsAndNoEleventh) {
    fill_dates(10);
    // Enter passes the month, day and year of the date of row 10.
    screen().press(Key::Down, 9);
    keys({Key::Enter, Key::Enter, Key::Enter, Key::Escape});
    EXPECT_EQ(run(), 27);
    EXPECT_EQ(screen().cursor(), (Position{24, 8})) << "the track of row 1";
    // Row 11 would stand on screen row 18, so blanks there show that none was opened.
    expect_text(7, 18, "   ");
    EXPECT_EQ(RACE_CARD.PL_DATE(ENTRY, 10), day_number(5, 10, 93));
}

// Rows 1 to 4 are empty, yet the count becomes 5: it is the number of the last filled row, not how
// many rows are filled.
TEST_F(PacelineSelectionTest, RowFilledOnlyInItsConditionCounts) {
    RACE_CARD.PL_CONDITION(ENTRY, 5) = 1;
    // Down opens the first empty row below the filled ones; Down again ends the list.
    screen().press(Key::Down, 6);
    keys({Key::Enter});
    EXPECT_EQ(run(), 0);
    expect_script_used();
    EXPECT_EQ(RACE_CARD.PACELINE_COUNT(ENTRY), 5);
    expect_text(49, 12, "[Fst]");
}

TEST_F(PacelineSelectionTest, PriceMakesTheRowClaiming) {
    struct Case {
        int32_t rows;
        Stroke last;
        int32_t key;
        int32_t count;
    };
    // Three rows: the cursor moves to the class of row 3 (where Escape leaves). Two rows: row 2
    // is the last, so the verification follows and Enter accepts.
    for (const Case& c : {Case{3, Key::Escape, 27, M}, Case{2, Key::Enter, 0, 2}}) {
        SCOPED_TRACE(c.rows);
        fresh();
        prepare();
        // Rows filled in their condition only, so that Tab leaves the empty date at once.
        for (int32_t k = 1; k <= c.rows; ++k) RACE_CARD.PL_CONDITION(ENTRY, k) = 1;
        screen().press(Key::Tab, 4);
        // From the class of row 1, Down goes to the class of row 2 and Tab to its price; Enter on
        // 5000 then sets that row's class to 2, shown as Clm.
        keys({Key::Down, Key::Tab, "5000", Key::Enter, c.last});
        EXPECT_EQ(run(), c.key);
        expect_script_used();
        EXPECT_EQ(RACE_CARD.PL_CLASS(ENTRY, 2), 2);
        expect_text(62, 9, "Clm /  5000");
        // With three rows Escape comes before the count is taken, so it is still M from fresh();
        // with two the accepted screen stores 2.
        EXPECT_EQ(RACE_CARD.PACELINE_COUNT(ENTRY), c.count);
        if (c.key == 27) {
            EXPECT_EQ(screen().cursor(), (Position{62, 10}));
        }
    }
}

TEST_F(PacelineSelectionTest, AltCOnAnEmptyFieldEmptiesTheGrid) {
    fill_dates(3);
    // Values in other rows and columns show that the second Alt-C clears the whole grid and not
    // just the field under the cursor.
    RACE_CARD.PL_PRICE(ENTRY, 2) = 5000;
    RACE_CARD.PL_TRACK(ENTRY, 3) = track_id("AQU");
    RACE_CARD.PACELINE_COUNT(ENTRY) = 3;
    // The first Alt-C empties the date, the second the grid.
    keys({Key::AltC, Key::AltC, Key::Escape});
    EXPECT_EQ(run(), 27);
    for (int32_t k = 1; k <= card::PACELINES; ++k) {
        EXPECT_EQ(RACE_CARD.PL_DATE(ENTRY, k), M);
        EXPECT_EQ(RACE_CARD.PL_TRACK(ENTRY, k), M);
        EXPECT_EQ(RACE_CARD.PL_PRICE(ENTRY, k), M);
    }
    EXPECT_EQ(RACE_CARD.PACELINE_COUNT(ENTRY), 3) << "counted only when the screen is completed";
    expect_text(7, 9, "[  /  /  ]");
    expect_text(61, 9, "[    /      ]");
    EXPECT_EQ(screen().cursor(), (Position{8, 8}));
}

}  // namespace
}  // namespace dorb::screens::test
