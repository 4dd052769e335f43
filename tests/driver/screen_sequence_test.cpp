// The screen sequence on the virtual terminal: where going on and going back lead, what the
// card keeps over the exit question, and the backup file.

#include "driver/screen_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>

#include "card/race_card.h"
#include "card/race_file.h"
#include "driver/main_screen.h"
#include "driver/prediction_log.h"
#include "support/scratch_directory.h"
#include "support/virtual_terminal.h"
#include "util/dates.h"

namespace dorb::driver {
namespace {

using card::RACE_CARD;
using test::Key;

constexpr std::string_view BACKUP = "DORB$DAT.tmp";

class ScreenSequenceTest : public ::testing::Test {
  protected:
    void SetUp() override {
        test::write_text("DORB.trk", "AQU Aqueduct\nBEL Belmont Park\n");
        test::write_text("DORB.hlp", "HELP\n/*\nHelp.\n*/\n");
        int32_t status = 0;
        card::DATA_INITIALIZATION(status);
    }

    void type(std::string_view text) { screen_.type(text); }
    void press(Key key, int32_t times = 1) { screen_.press(key, times); }
    void ok() { press(Key::Enter); }

    // The track and date screen, then the race selection screen accepted with race 1.
    void key_track_and_race() {
        type("aqu");
        type("061593");
        ok();
        press(Key::Enter);  // race 1, as proposed
        ok();
    }
    // The race screen: six furlongs, claiming, and the number of entries.
    void key_race(std::string_view entries) {
        type("6c");
        press(Key::Enter, 2);  // no price, no age restriction
        type(entries);
        press(Key::Enter);
        ok();
    }
    // An entry with a name and nothing else: its entry screen left empty, no pacelines.
    void key_entry_without_pacelines(std::string_view name) {
        type(name);
        press(Key::Enter);
        ok();
        press(Key::Down, 3);
        ok();
        press(Key::Enter);
        ok();
    }
    // Leaves from the race selection screen through the exit question.
    void leave_from_race_selection() {
        press(Key::Escape);
        type("y");
    }
    void run() {
        run_screen_sequence(frame_, help_, StartingCard{});
        EXPECT_FALSE(screen_.script_exhausted()) << screen_.dump();
    }
    bool shown(std::string_view text) const {
        return screen_.output().find(text) != std::string_view::npos;
    }

    test::ScratchDirectory directory_;
    test::VirtualTerminal screen_;
    Frame frame_;
    fields::HelpText help_;
};

TEST_F(ScreenSequenceTest, StayingAfterEscapeOnTheTrackScreenStartsAfresh) {
    type("aqu");
    press(Key::Escape);
    type("n");
    // The track screen again, empty, under the banner alone: leave for good this time.
    press(Key::Escape);
    type("y");
    run();
    EXPECT_TRUE(RACE_CARD.TODAY_TRACK.blank());
    // The goodbye: the banner alone over an empty screen but for the rule under it.
    EXPECT_EQ(screen_.row(1), std::string(PROGRAM_BANNER));
    EXPECT_EQ(screen_.text(1, 2, 1), "─");
    for (int32_t row = 3; row <= 24; ++row) {
        EXPECT_EQ(screen_.row(row), row == 13 ? std::string(37, ' ') + "Bye!" : "") << row;
    }
    EXPECT_EQ(screen_.cursor(), (test::Position{1, 23}));
}

TEST_F(ScreenSequenceTest, StayingAfterEscapeOnTheRaceSelectionKeepsTrackAndDate) {
    type("aqu");
    type("061593");
    ok();
    press(Key::Escape);
    type("n");
    // Back on the track screen with both fields filled: OK goes on at once.
    press(Key::Down, 2);
    ok();
    leave_from_race_selection();
    run();
    EXPECT_EQ(RACE_CARD.TODAY_TRACK.view(), "AQU");
    int32_t day_number = 0;
    int32_t year = 93, month = 6, day = 15;
    util::DATEED(day_number, year, month, day, util::DATEED_ENCODE);
    EXPECT_EQ(RACE_CARD.TODAY_DATE, day_number);
}

TEST_F(ScreenSequenceTest, NoPacelinesLeadToTheNextEntryAndBackToThePreviousSelection) {
    key_track_and_race();
    key_race("2");
    key_entry_without_pacelines("Alpha");
    // From the second entry's selection back to the first one's, to the race screen and to
    // the race selection.
    press(Key::Escape, 3);
    leave_from_race_selection();
    run();
    EXPECT_FALSE(shown("Enter Weight Carried"));
    // A race keyed in afresh goes from the race screen to its first horse, not to its field.
    EXPECT_FALSE(shown("P Predict"));
    const std::string_view out = screen_.output();
    const std::size_t second = out.find("Post Position # 2");
    ASSERT_NE(second, std::string_view::npos);
    EXPECT_NE(out.find("Post Position # 1", second), std::string_view::npos);
}

TEST_F(ScreenSequenceTest, AnOnlyEntryScratchedGoesStraightToThePrediction) {
    key_track_and_race();
    key_race("1");
    press(Key::Enter);  // empty name: scratched
    ok();
    press(Key::Enter);  // the prediction's pause
    leave_from_race_selection();
    run();
    EXPECT_TRUE(shown("...Predicted Order of Finish..."));
    EXPECT_FALSE(shown("Enter Horse's Sex"));
    EXPECT_TRUE(shown("Enter Next Race Number..."));
}

TEST_F(ScreenSequenceTest, LeavingThroughTheExitQuestionRemovesTheBackup) {
    test::write_text(std::string(BACKUP), "left by an earlier run\n");
    type("aqu");
    type("061593");
    ok();
    leave_from_race_selection();
    run();
    EXPECT_FALSE(std::filesystem::exists(BACKUP));
    EXPECT_TRUE(shown("Do you wish to exit program...?  Y(es) or N(o)"));
}

// A run that dies on a screen (here: its keys run out) leaves a backup that names the entry
// whose screens come next, and a restore of that backup begins with that entry's name.
TEST_F(ScreenSequenceTest, TheBackupNamesTheEntryBeingKeyed) {
    struct Case {
        const char* where;
        std::function<void()> keys;
        int32_t being_keyed;
    };
    const Case cases[] = {
        {"on the first name", [] {}, 0},
        {"on the first entry's own screen",
         [this] {
             type("Alpha");
             press(Key::Enter);
             ok();
         },
         1},
        {"on the second name", [this] { key_entry_without_pacelines("Alpha"); }, 2},
        {"on the third name, the second scratched",
         [&] {
             key_entry_without_pacelines("Alpha");
             press(Key::Enter);  // empty name: scratched
             ok();
         },
         3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where);
        std::filesystem::remove(BACKUP);
        // The keys go to the dying run alone.
        EXPECT_DEATH(
            {
                key_track_and_race();
                key_race("3");
                c.keys();
                run_screen_sequence(frame_, help_, StartingCard{});
            },
            "kept reading");
        int32_t result = -2;
        card::READ_FILE(result, 1, BACKUP);
        ASSERT_EQ(result, 0);
        card::arrange_by_post_position();
        EXPECT_EQ(RACE_CARD.ENTRY_BEING_KEYED, c.being_keyed);
        EXPECT_EQ(RACE_CARD.ENTRY_COUNT, 3);
    }
    // Taken up at the third entry: Escape leads back to the second and first names.
    screen_.clear_output();
    press(Key::Escape, 4);  // to the race screen and the race selection
    leave_from_race_selection();
    run_screen_sequence(frame_, help_, StartingCard{.race_loaded = true, .resume_entry = 3});
    EXPECT_FALSE(screen_.script_exhausted()) << screen_.dump();
    const std::string_view out = screen_.output();
    const std::size_t third = out.find("Post Position # 3");
    const std::size_t second = out.find("Post Position # 2");
    ASSERT_NE(third, std::string_view::npos);
    EXPECT_LT(third, second);
    EXPECT_LT(second, out.find("Post Position # 1"));
}

// A race reviewed on the field screen is saved at every scratch, and its take-up comes back
// there as it was left: the same scratches, the same post highlighted.
TEST_F(ScreenSequenceTest, ARaceOnTheFieldScreenIsTakenUpThere) {
    RACE_CARD.TODAY_TRACK = "AQU";
    RACE_CARD.TODAY_DATE = 34134;
    RACE_CARD.RACE_NUMBER = 1;
    RACE_CARD.TODAY_DISTANCE = 1320;
    RACE_CARD.TODAY_CLASS = 2;
    RACE_CARD.TODAY_PRICE = 25000;
    RACE_CARD.ENTRY_COUNT = 3;
    const char* const names[] = {"Alpha", "Bravo", "Charlie"};
    for (int32_t post = 1; post <= 3; ++post) {
        RACE_CARD.POST_POSITION(post) = post;
        RACE_CARD.ENTRY_NAME(post) = names[post - 1];
        RACE_CARD.PACELINE_COUNT(post) = 0;
        RACE_CARD.set_scratched(post, false);
    }
    ASSERT_TRUE(card::save_race_file("AQU34134.01"));
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);

    // The keys run out on the field screen right after Bravo's scratch.
    EXPECT_DEATH(
        {
            key_track_and_race();
            press(Key::Enter, 6);  // the race screen as loaded
            press(Key::Down);
            type("s");
            run_screen_sequence(frame_, help_, StartingCard{});
        },
        "kept reading");
    ASSERT_EQ(card::load_race_file(BACKUP), 0);
    card::arrange_by_post_position();
    EXPECT_EQ(RACE_CARD.FIELD_SCREEN_POST, 2);
    EXPECT_EQ(RACE_CARD.ENTRY_BEING_KEYED, 0);
    EXPECT_FALSE(RACE_CARD.is_scratched(1));
    EXPECT_TRUE(RACE_CARD.is_scratched(2));
    EXPECT_FALSE(RACE_CARD.is_scratched(3));

    // Taken up: the field screen first, Bravo still scratched; Escape leads to the race screen.
    press(Key::Escape, 3);  // the field, the race screen, the race selection
    type("y");
    run_screen_sequence(frame_, help_, StartingCard{.race_loaded = true, .restored = true});
    EXPECT_FALSE(screen_.script_exhausted()) << screen_.dump();
    const std::string_view out = screen_.output();
    const std::size_t field = out.find("P Predict");
    ASSERT_NE(field, std::string_view::npos);
    EXPECT_LT(field, out.find("Enter Distance of Today's Race"));
    EXPECT_EQ(out.find("Post Position #"), std::string_view::npos);
    EXPECT_NE(out.find("<scratch>"), std::string_view::npos);

    // Saved while Charlie, opened from the field screen, was being keyed: Charlie's screens
    // first, and Escape there leads back to the field screen, not to the horse before.
    ASSERT_EQ(card::load_race_file("AQU34134.01"), 0);
    card::arrange_by_post_position();
    RACE_CARD.ENTRY_BEING_KEYED = 3;
    RACE_CARD.FIELD_SCREEN_POST = 3;
    ASSERT_TRUE(card::save_race_file(BACKUP));
    ASSERT_EQ(card::load_race_file(BACKUP), 0);
    card::arrange_by_post_position();
    screen_.clear_output();
    press(Key::Escape, 4);  // Charlie's name, the field, the race screen, the race selection
    type("y");
    run_screen_sequence(frame_, help_,
                        StartingCard{.race_loaded = true, .restored = true, .resume_entry = 3});
    EXPECT_FALSE(screen_.script_exhausted()) << screen_.dump();
    const std::string_view again = screen_.output();
    const std::size_t charlie = again.find("Post Position # 3");
    ASSERT_NE(charlie, std::string_view::npos);
    EXPECT_LT(charlie, again.find("P Predict"));
    EXPECT_EQ(again.find("Post Position # 2"), std::string_view::npos);
}

TEST_F(ScreenSequenceTest, ARaceLoadedForItsResultsIsKeptOnlyForItsOwnNumber) {
    // Race 1 saved with one horse, six furlongs.
    RACE_CARD.TODAY_TRACK = "AQU";
    RACE_CARD.TODAY_DATE = 34134;
    RACE_CARD.RACE_NUMBER = 1;
    RACE_CARD.TODAY_DISTANCE = 1320;
    RACE_CARD.ENTRY_COUNT = 1;
    RACE_CARD.POST_POSITION(1) = 1;
    RACE_CARD.ENTRY_NAME(1) = "Lone Runner";
    RACE_CARD.PACELINE_COUNT(1) = 0;
    RACE_CARD.set_scratched(1, false);
    ASSERT_TRUE(card::save_race_file("AQU34134.01"));
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);

    type("aqu");
    type("061593");
    ok();
    // Race 1 typed (the field full goes on to OK, Up comes back), F2 for its results, the
    // winner keyed, OK; back on the race selection with race 1.
    type("01");
    press(Key::Up);
    press(Key::F2);
    type("1");
    press(Key::Enter);
    press(Key::Down, 2);
    ok();
    // Race 2 chosen instead: it starts empty, not with race 1's card.
    type("+");
    press(Key::Enter);
    ok();
    press(Key::Escape);
    leave_from_race_selection();
    run();
    EXPECT_TRUE(shown("Lone Runner")) << screen_.dump();
    EXPECT_TRUE(shown("Enter Distance of Today's Race"));
    EXPECT_FALSE(shown("6 f.")) << screen_.dump();
    ASSERT_EQ(card::load_race_file("AQU34134.01"), 0);
    EXPECT_EQ(RACE_CARD.FINISH_POSITION(1), 1);
}

}  // namespace
}  // namespace dorb::driver
