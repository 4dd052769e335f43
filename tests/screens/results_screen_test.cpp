// The results screen: reached with F2 from the race selection, keyed, checked and saved into the
// race file.

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>

#include "card/race_card.h"
#include "card/race_file.h"
#include "console/key_codes.h"
#include "screen_fixture.h"
#include "screens/screens.h"
#include "support/scratch_directory.h"
#include "util/file_units.h"

namespace dorb::screens::test {
namespace {

using card::RACE_CARD;

// The name carries the track, the date number and the race, which DECOMPOSE_FILE_NAME puts back on
// the card. It must agree with the values that save_race() sets.
constexpr const char* RACE_FILE = "AQU34134.03";

// Aqueduct, June 15 1993, race 3: posts 1, 2 and 4 run, post 3 is scratched.
void save_race() {
    int32_t status = 0;
    // Clears what an earlier test left on the card, so that the file holds this race alone.
    card::DATA_INITIALIZATION(status);
    RACE_CARD.TODAY_TRACK = "AQU";
    RACE_CARD.TODAY_DATE = 34134;
    RACE_CARD.RACE_NUMBER = 3;
    RACE_CARD.TODAY_DISTANCE = 1320;
    const int32_t posts[] = {1, 2, 4};
    const char* names[] = {"Alpha Star", "Bold Runner", "Quiet Lady"};
    RACE_CARD.ENTRY_COUNT = 3;
    // Post positions and paceline counts go by slot, names by post. Slot 3 holds post 4, so the
    // name "Quiet Lady" goes to index 4 and post 3 gets none.
    for (int32_t slot = 1; slot <= 3; ++slot) {
        RACE_CARD.POST_POSITION(slot) = posts[slot - 1];
        RACE_CARD.ENTRY_NAME(posts[slot - 1]) = names[slot - 1];
        RACE_CARD.PACELINE_COUNT(slot) = 0;
        RACE_CARD.set_scratched(slot, false);
    }
    ASSERT_TRUE(card::save_race_file(RACE_FILE));
    // The race selection leaves only the track, the date and the race number on the card.
    card::DATA_INITIALIZATION(status);
    // Has to follow the initialization, which would wipe the track, date and race number again.
    card::DECOMPOSE_FILE_NAME(RACE_FILE);
}

class ResultsScreenTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        save_race();
    }
    // Removing a file that is already gone is no error, so this also holds after the test that
    // deletes it itself.
    void TearDown() override { std::filesystem::remove(RACE_FILE); }

    // Needs the track, date and race number on the card, from which the screen finds its file.
    // Gives 0 after saving and 27 after Escape or when the file cannot be opened.
    int32_t run_results_screen() {
        fields::EditExit key{};
        results_screen(key, help);
        return dorb::test::number(key);
    }
    // The saved file's results of the entry at post (finish, payoffs, final odds), and of the
    // race.
    static std::array<int32_t, 5> saved_entry(int32_t post) {
        read_back();
        // Results are stored by slot, so the post has to be translated first: post 4 of the saved
        // race is in slot 3.
        const int32_t slot = RACE_CARD.FILE_SLOT(post);
        return {RACE_CARD.FINISH_POSITION(slot), RACE_CARD.RESULT_AMOUNT(slot, 1),
                RACE_CARD.RESULT_AMOUNT(slot, 2), RACE_CARD.RESULT_AMOUNT(slot, 3),
                RACE_CARD.FINAL_ODDS(slot)};
    }
    // The amounts are the exacta, trifecta and superfecta in hundredths, with -1 for one left
    // blank.
    static std::array<int32_t, 3> saved_race() {
        read_back();
        return RACE_CARD.race_result_amounts;
    }
    // Loads over the shared card, so checks of what the screen itself left there must come before
    // it. It returns nothing because ASSERT_EQ can only be used in a void function.
    static void read_back() { ASSERT_EQ(card::load_race_file(RACE_FILE), 0); }
};

TEST_F(ResultsScreenTest, F2OnTheRaceSelectionAsksForTheResultsOfTheRaceShown) {
    struct Case {
        const char* where;
        std::initializer_list<Stroke> strokes;
        int32_t race;
    };
    // From the proposed race 1, two "+" give 3. Two typed digits fill the field and move to OK,
    // and Right goes from there to Cancel; F2 must end the screen from all three places.
    const Case cases[] = {
        {"in the race number", {"+", "+", Key::F2}, 3},
        {"on OK, the number typed", {"07", Key::F2}, 7},
        {"on Cancel", {"12", Key::Right, Key::F2}, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        fresh();
        keys(c.strokes);
        fields::EditExit key{};
        RACE_SELECTION_SCREEN(key, help, race_selection_memory);
        EXPECT_EQ(key, fields::exit_by_key(console::Key::F2));
        EXPECT_EQ(RACE_CARD.RACE_NUMBER, c.race);
        expect_text(29, 15, "[F2 to record results]");
        expect_script_used();
    }
}

TEST_F(ResultsScreenTest, KeyedResultsAreSavedIntoTheRaceFile) {
    // A horse takes six fields in turn: finish, dead heat mark, win, place, show and odds. The
    // blank Enter after the finish passes the mark, and post 4 is "0" followed by six Enters.
    keys({// Post 1 won at 5-2, post 2 second at 3.10 to 1, post 4 did not start.
          "1", Key::Enter, Key::Enter, "12.40", Key::Enter, "6.2", Key::Enter, "4", Key::Enter,
          "2.5", Key::Enter, "2", Key::Enter, Key::Enter, "0", Key::Enter, "3.80", Key::Enter, "3",
          Key::Enter, "3.10", Key::Enter, "0", Key::Enter, Key::Enter, Key::Enter, Key::Enter,
          Key::Enter, Key::Enter,
          // The exacta; no trifecta or superfecta.
          "25.60", Key::Enter, Key::Enter, Key::Enter, Key::Enter});
    EXPECT_EQ(run_results_screen(), 0);
    expect_script_used();
    expect_text(4, 5, "PP  Horse");
    expect_text(4, 5, "PP  Horse               Fin   DH       Win       Place       Show     Odds");
    expect_text(4, 6,
                " 1  Alpha Star          [ 1] [  ] [   12.40] [    6.20] [    4.00] [  2.50]");
    expect_text(4, 7,
                " 2  Bold Runner         [ 2] [  ] [    0.00] [    3.80] [    3.00] [  3.10]");
    expect_text(4, 8,
                " 4  Quiet Lady          [ 0] [  ] [        ] [        ] [        ] [      ]");
    expect_text(4, 20, "Exacta [     25.60]");
    // Amounts are kept in hundredths whatever the number of decimals typed: "6.2" becomes 620, "4"
    // becomes 400 and "2.5" becomes 250.
    EXPECT_EQ(saved_entry(1), (std::array<int32_t, 5>{1, 1240, 620, 400, 250}));
    EXPECT_EQ(saved_entry(2), (std::array<int32_t, 5>{2, 0, 380, 300, 310}));
    // Finish 0 records a horse that did not start. Its blank fields are saved as -1, unlike the
    // win payoff typed as "0" for post 2, which is saved as 0.
    EXPECT_EQ(saved_entry(4), (std::array<int32_t, 5>{0, -1, -1, -1, -1}));
    EXPECT_EQ(saved_race(), (std::array<int32_t, 3>{2560, -1, -1}));
}

TEST_F(ResultsScreenTest, ASharedPositionNeedsTheDeadHeatMarkOnBothHorses) {
    // Three Downs lead from post 2 over post 4 and the exacta line to the check; from post 1 it
    // takes four. Hence the different runs of Down after each mark.
    keys({"1", Key::Enter, Key::Enter, "4.20", Key::Enter, Key::Enter, Key::Enter, Key::Enter, "1",
          Key::Enter, Key::Enter, "6.80", Key::Down, Key::Down, Key::Down,
          // Refused: the cursor goes to the first horse's mark.
          "D", Key::Down, Key::Down, Key::Down, Key::Down,
          // Refused again for the second horse.
          "D", Key::Down, Key::Down, Key::Down, Key::Enter});
    EXPECT_EQ(run_results_screen(), 0);
    expect_script_used();
    EXPECT_TRUE(shown("<Dead Heat Not Marked>"));
    expect_text(4, 6, " 1  Alpha Star          [ 1] [DH] [    4.20]");
    expect_text(4, 7, " 2  Bold Runner         [ 1] [DH] [    6.80]");
    EXPECT_EQ(saved_entry(1)[1], 420);
    EXPECT_EQ(saved_entry(2)[1], 680);

    // Opened again, the shared position shows its marks by itself.
    fresh();
    // fresh() emptied the card, so the race must be named again before the screen can find its
    // file.
    card::DECOMPOSE_FILE_NAME(RACE_FILE);
    keys({Key::Escape});
    EXPECT_EQ(run_results_screen(), 27);
    expect_text(4, 6, " 1  Alpha Star          [ 1] [DH]");
    expect_text(4, 7, " 2  Bold Runner         [ 1] [DH]");
}

TEST_F(ResultsScreenTest, RulesRefuseTheScreenAndEscapeKeepsTheFileAndTheCard) {
    struct Case {
        const char* name;
        std::initializer_list<Stroke> strokes;
        const char* message;
    };
    // In the first case post 2 is out, which leaves at most two starters, so a finish of 3 cannot
    // be. The other cases break a single field or a payoff that does not fit its finish.
    const Case cases[] = {
        {"a finish beyond the starters",
         {"3", Key::Down, "0", Key::Down},
         "<Finish/Starters Mismatch>"},
        {"a win payoff for a second",
         {"2", Key::Enter, Key::Enter, "3.00", Key::Down},
         "<Payoff/Finish Mismatch>"},
        {"a show payoff for a horse that did not start",
         {"0", Key::Enter, Key::Enter, Key::Enter, Key::Enter, "2.10", Key::Down},
         "<Payoff/Finish Mismatch>"},
        {"final odds longer than 999.99 to one",
         {Key::Enter, Key::Enter, Key::Enter, Key::Enter, Key::Enter, "1000", Key::Enter},
         "<Illegal Entry>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // Comes after fresh(), which would empty the card, and writes the file anew for the case.
        save_race();
        const std::string before = dorb::test::read_text(RACE_FILE);
        RACE_CARD.TODAY_DISTANCE = 1100;  // stands for the card being keyed
        keys(c.strokes);
        // Enough Downs to reach the check from the row where the case stopped; Escape then leaves
        // without saving.
        keys({Key::Down, Key::Down, Key::Down, Key::Escape});
        EXPECT_EQ(run_results_screen(), 27);
        expect_script_used();
        EXPECT_TRUE(shown(c.message));
        EXPECT_EQ(dorb::test::read_text(RACE_FILE), before);
        // The file says 1320, so 1100 shows that the card came back as it was after the race had
        // been loaded. The missing entry count shows the same.
        EXPECT_EQ(RACE_CARD.TODAY_DISTANCE, 1100);
        EXPECT_EQ(RACE_CARD.ENTRY_COUNT, card::MISSING);
    }
}

TEST_F(ResultsScreenTest, ALargeFieldScrollsWithTheCursor) {
    // Sixteen runners in the same race file: two more than the screen shows at a time.
    RACE_CARD.ENTRY_COUNT = 16;
    for (int32_t post = 1; post <= 16; ++post) {
        RACE_CARD.POST_POSITION(post) = post;
        RACE_CARD.ENTRY_NAME(post) = ("Runner " + std::to_string(post)).c_str();
        RACE_CARD.PACELINE_COUNT(post) = 0;
        RACE_CARD.set_scratched(post, false);
    }
    ASSERT_TRUE(card::save_race_file(RACE_FILE));
    card::DECOMPOSE_FILE_NAME(RACE_FILE);

    // Fifteen Downs go from post 1 to post 16, where "16" is typed as the finish.
    keys({Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down,
          Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, Key::Down, "16"});
    keys({Key::Escape});
    EXPECT_EQ(run_results_screen(), 27);
    expect_script_used();
    // Fourteen horses fit on rows 6 to 19. With the cursor on the sixteenth, two have scrolled
    // off, so post 3 is at the top and post 16 on row 19.
    expect_text(4, 6, " 3  Runner 3            [  ]");
    expect_text(4, 19, "16  Runner 16           [16]");
    expect_text(4, 20, "Exacta [          ]");
}

TEST_F(ResultsScreenTest, NoRaceFileIsAnOpenError) {
    std::filesystem::remove(RACE_FILE);
    // The open error gives the same number as Escape, and the card still names race 3.
    EXPECT_EQ(run_results_screen(), 27);
    EXPECT_TRUE(shown("<File Open Error>"));
    EXPECT_EQ(RACE_CARD.RACE_NUMBER, 3);
}

}  // namespace
}  // namespace dorb::screens::test
