/*
 * Drives the two paceline grids and the miscellaneous data screen with scripted keys, then checks
 * the race card, the drawn text and the cursor. A pass fills the card, queues its keys, runs one
 * screen and reads its exit key as a number: 0 after the final OK, 27 after Escape. The card is
 * the global RACE_CARD, so passes inside a loop call fresh() and fill it again before they queue
 * keys. Expected rows depend on the number of pacelines, because the box moves and grows with it.
 */
#include <gtest/gtest.h>

#include <array>

#include "card/race_card.h"
#include "screen_fixture.h"
#include "screens/screens.h"

namespace dorb::screens::test {
namespace {

using card::RACE_CARD;

constexpr int32_t ENTRY = 2;
constexpr int32_t M = card::MISSING;

class PacelineGridTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        prepare(3);
    }
    // Takes the count as a parameter so that a test can call it again after fresh() to get a grid
    // of another height.
    void prepare(int32_t pacelines) {
        RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
        RACE_CARD.ENTRY_NAME(ENTRY) = "Ruffian";
        RACE_CARD.TODAY_WEIGHT(ENTRY) = 118;
        RACE_CARD.PACELINE_COUNT(ENTRY) = pacelines;
        // Paceline k is dated May k, 1993, so a row can be told by its date: k = 3 shows as
        // 5/03/93.
        for (int32_t k = 1; k <= pacelines; ++k) {
            RACE_CARD.PL_DATE(ENTRY, k) = day_number(5, k, 93);
        }
    }

  public:  // the screens are named in a table of the tests
    int32_t calls() {
        fields::EditExit key{};
        CALLS_SCREEN(key, help, ENTRY);
        return dorb::test::number(key);
    }
    int32_t speed() {
        fields::EditExit key{};
        SPEED_SCREEN(key, help, ENTRY);
        return dorb::test::number(key);
    }
};

TEST_F(PacelineGridTest, BoxFollowsTheNumberOfPacelines) {
    struct Case {
        int32_t n, top, header, first, prompt, bottom;
    };
    // The first row is always two below the header and the bottom edge two below the prompt. The
    // gap between last row and prompt shrinks as the grid grows: with n = 1 the last row is 12 and
    // the prompt 16, with n = 5 they are 14 and 17, with n = 10 they are 17 and 19.
    const Case cases[] = {
        {1, 6, 10, 12, 16, 18}, {2, 6, 10, 12, 17, 19}, {3, 5, 9, 11, 17, 19},
        {4, 5, 9, 11, 18, 20},  {5, 5, 8, 10, 17, 19},  {6, 5, 8, 10, 18, 20},
        {7, 4, 7, 9, 18, 20},   {8, 4, 7, 9, 19, 21},   {9, 4, 6, 8, 18, 20},
        {10, 4, 6, 8, 19, 21},
    };
    struct Screen {
        const char* name;
        int32_t (PacelineGridTest::*run)();
        int32_t left, date_column, header_column;
        const char* header;
        int32_t prompt_column;
        const char* prompt;
        int32_t first_field;
    };
    const Screen screens[] = {
        {"calls", &PacelineGridTest::calls, 5, 8, 25, "Weight", 19,
         "...........Enter Weight Carried...........", 26},
        {"speed", &PacelineGridTest::speed, 17, 23, 39, "Time", 20,
         "...Enter Winning Time and Speed Index...", 38},
    };
    for (const Screen& s : screens) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(s.name) + " with " + std::to_string(c.n));
            fresh();
            prepare(c.n);
            keys({Key::Escape});
            EXPECT_EQ((this->*s.run)(), 27);
            EXPECT_EQ(screen().cell(s.left, c.top).text, "┌");
            EXPECT_EQ(screen().cell(s.left, c.bottom).text, "└");
            // The shared layout has to record the same bottom row that was drawn, whatever the
            // number of pacelines.
            EXPECT_EQ(card::SCREEN_LAYOUT.WORK_BOTTOM_ROW, c.bottom);
            expect_text(36, c.top, " Ruffian ");
            expect_text(s.header_column, c.header, s.header);
            expect_text(s.date_column, c.first, " 5/01/93:");
            // Checking the last date as well as the first shows that all n rows fit: for n = 10
            // the last row is 8 + 10 - 1 = 17 and reads 5/10/93.
            const int32_t last = c.first + c.n - 1;
            expect_text(s.date_column, last,
                        " 5/" + std::string(c.n < 10 ? "0" : "") + std::to_string(c.n) + "/93:");
            expect_text(s.prompt_column, c.prompt, s.prompt);
            EXPECT_EQ(screen().cursor(), (Position{s.first_field, c.first}));
        }
    }
}

// A full field moves on by itself, so Enter is scripted only after an entry that does not fill its
// field, such as the + or the whole lengths.
TEST_F(PacelineGridTest, CallsWalkWeightsThenRowByRow) {
    keys({"+",       Key::Enter, "120", "121",  // weights top-down; + starts from today's weight
          "01",      "02",       "03",  "nk",   // calls and lengths of paceline 1
          "04",      "05",       "06",  "2",   Key::Enter, "2",
          "07",      "08",       "21",  "20",  Key::Enter, "3",  // 21 is no finishing position
          Key::Enter});                                          // OK
    EXPECT_EQ(calls(), 0);
    expect_script_used();
    EXPECT_TRUE(shown("<Illegal Entry>"));
    // Lengths are kept in hundredths: "nk" gives 20, a whole 2 with fraction key 2 gives 250, and
    // no whole length with fraction key 3 gives 75. The refused 21 must leave no trace, so the
    // third finish is the 20 typed after it.
    const std::array<std::array<int32_t, 5>, 3> expected{{
        {118, 1, 2, 3, 20},
        {120, 4, 5, 6, 250},
        {121, 7, 8, 20, 75},
    }};
    for (int32_t k = 1; k <= 3; ++k) {
        const std::array<int32_t, 5> row{
            RACE_CARD.PL_WEIGHT(ENTRY, k), RACE_CARD.PL_BREAK_CALL(ENTRY, k),
            RACE_CARD.PL_STRETCH_CALL(ENTRY, k), RACE_CARD.PL_FINISH_CALL(ENTRY, k),
            RACE_CARD.PL_LENGTHS(ENTRY, k)};
        EXPECT_EQ(row, expected[static_cast<std::size_t>(k - 1)]) << "paceline " << k;
    }
    // Three pacelines start on row 11, so row 12 is the second one.
    expect_text(25, 12, "[120]        [ 4]     [ 5]     [ 6]    [ 2 1/2]");
}

// Nothing is typed into the calls, so an exit of 0 also shows that empty calls are no bar to
// leaving the grid. The last Enter is the OK.
TEST_F(PacelineGridTest, DownFromTheLastRowEndsTheCalls) {
    keys({Key::Tab, Key::Down, Key::Down, Key::Down, Key::Enter});
    EXPECT_EQ(calls(), 0);
    expect_script_used();
}

TEST_F(PacelineGridTest, SpeedWalksTimesThenIndexes) {
    struct Case {
        const char* name;
        std::initializer_list<Stroke> strokes;
        std::array<int32_t, 3> times;
        std::array<int32_t, 3> indexes;
    };
    // A time is keyed as minutes, two digits of seconds and fifths, and kept in hundredths of a
    // second: 1102 is 1:10 2/5, or 6000 + 1000 + 40 = 7040. Times are keyed down the column before
    // the first index.
    const Case cases[] = {
        {"Enter only",
         {"1102", "1112", "1094", "095", "100", "087", Key::Enter},
         {7040, 7140, 6980},
         {95, 100, 87}},
        {"Down on the last time",
         {Key::Down, Key::Down, Key::Down, Key::Enter},
         {M, M, M},
         {M, M, M}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        prepare(3);
        keys(c.strokes);
        EXPECT_EQ(speed(), 0);
        expect_script_used();
        for (int32_t k = 1; k <= 3; ++k) {
            EXPECT_EQ(RACE_CARD.PL_TIME(ENTRY, k), c.times[static_cast<std::size_t>(k - 1)]);
            EXPECT_EQ(RACE_CARD.PL_SPEED_INDEX(ENTRY, k),
                      c.indexes[static_cast<std::size_t>(k - 1)]);
        }
    }
    // Reads the screen left by the last case, where nothing was typed; a case added after it would
    // change what stands here.
    expect_text(37, 11, "[      ]      [   ]");
}

class FavouriteTest : public ScreenTest {
  protected:
    int32_t run() {
        fields::EditExit key{};
        MISC_DATA_SCREEN(key, help, ENTRY);
        return dorb::test::number(key);
    }
};

TEST_F(FavouriteTest, EmptyEnterMeansNotFavourite) {
    struct Case {
        const char* name;
        int32_t before;
        Stroke stroke;
        Stroke then;
        int32_t key;
        int32_t after;
        bool hint;
    };
    // Only Enter turns an empty field into 0. Tab passes over it and leaves it missing, and a
    // value already there is kept without the hint being offered.
    const Case cases[] = {
        {"Enter on the empty field", M, Key::Enter, Key::Enter, 0, 0, true},
        {"Tab on the empty field", M, Key::Tab, Key::Escape, 27, M, true},
        {"Enter on a value", 2, Key::Enter, Key::Enter, 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
        RACE_CARD.ENTRY_NAME(ENTRY) = "Ruffian";
        RACE_CARD.FAVORITE_STREAK(ENTRY) = c.before;
        // The second key is OK in the verification, or Escape in the field edited again.
        keys({c.stroke, c.then});
        EXPECT_EQ(run(), c.key);
        expect_script_used();
        EXPECT_EQ(RACE_CARD.FAVORITE_STREAK(ENTRY), c.after);
        // Finds the hint even though it is blanked by the end, so this looks at what was shown
        // during the run and not just at the final screen.
        EXPECT_EQ(shown("[RETURN if not favorite last race]"), c.hint);
        if (c.key == 0) {
            expect_text(23, 14, std::string(34, ' '));  // the hint is cleared
        }
        expect_text(36, 7, " Ruffian ");
    }
}

}  // namespace
}  // namespace dorb::screens::test
