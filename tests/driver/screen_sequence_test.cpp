// The screen sequence on the virtual terminal: where going on and going back lead, what the
// card keeps over the exit question, and the backup file.

#include "driver/screen_sequence.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

#include "card/race_card.h"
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

    void TearDown() override { close_prediction_log(); }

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
    // Leaves from the race selection screen through the exit question.
    void leave_from_race_selection() {
        press(Key::Escape);
        type("y");
    }
    void run() {
        run_screen_sequence(StartingCard{});
        EXPECT_FALSE(screen_.script_exhausted()) << screen_.dump();
    }
    bool shown(std::string_view text) const {
        return screen_.output().find(text) != std::string_view::npos;
    }

    test::ScratchDirectory directory_;
    test::VirtualTerminal screen_;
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
    type("Alpha");
    press(Key::Enter);
    ok();
    press(Key::Down, 3);  // the entry screen, left empty
    ok();
    press(Key::Enter);  // no pacelines
    ok();
    // From the second entry's selection back to the first one's, to the race screen and to
    // the race selection.
    press(Key::Escape, 3);
    leave_from_race_selection();
    run();
    EXPECT_FALSE(shown("Enter Weight Carried"));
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

}  // namespace
}  // namespace dorb::driver
