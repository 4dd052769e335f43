// The program from its command line: the start-up messages and a race file to start from.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "card/race_card.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "console/terminal.h"
#include "driver/dorb.h"
#include "driver/prediction_log.h"
#include "fields/help.h"
#include "support/scratch_directory.h"
#include "support/virtual_terminal.h"
#include "util/dates.h"
#include "util/file_units.h"

namespace dorb::driver {
namespace {

using card::RACE_CARD;
using test::Key;

constexpr const char* HELP_TEXT = "HELP\n/*\nHelp.\n*/\n";
constexpr const char* TRACK_TEXT = "AQU Aqueduct\nBEL Belmont Park\n";

class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override { forget_files(); }
    void TearDown() override {
        forget_files();
        close_prediction_log();
    }

    // The files' state lives for the run: every test starts as a new run does.
    static void forget_files() {
        fields::forget_help_file();
        card::close_track_list();
    }

    static int32_t run(test::VirtualTerminal& screen, std::vector<const char*> words) {
        words.insert(words.begin(), "dorb");
        screen.clear_output();
        return DORB(static_cast<int>(words.size()), words.data());
    }

    // A race of one entry, AQU on 6/15/93, race 9, six furlongs, saved as the file name.
    static void save_race(const char* name) {
        int32_t status = 0;
        card::DATA_INITIALIZATION(status);
        RACE_CARD.TODAY_TRACK = "AQU";
        int32_t year = 93, month = 6, day = 15;
        util::DATEED(RACE_CARD.TODAY_DATE, year, month, day, util::DATEED_ENCODE);
        RACE_CARD.RACE_NUMBER = 9;
        RACE_CARD.TODAY_DISTANCE = 1320;
        RACE_CARD.TODAY_CLASS = 2;
        RACE_CARD.AGE_GROUP = 1;
        RACE_CARD.ENTRY_COUNT = 1;
        RACE_CARD.PROGRAM_ENTRIES = 1;
        RACE_CARD.ENTRY_NAME(1) = "Alpha";
        RACE_CARD.set_scratched(1, false);
        RACE_CARD.PACELINE_COUNT(1) = 0;
        int32_t unit = 0;
        util::NEXT_AVAILABLE_UNIT(unit);
        card::WRITE_FILE(status, unit, name);
        ASSERT_EQ(status, 0);
        card::DATA_INITIALIZATION(status);
    }

    test::ScratchDirectory directory_;
};

TEST_F(StartUpTest, MissingFilesAndASmallTerminalEndTheRunWithOneLine) {
    struct Case {
        bool help_file;
        bool track_file;
        int32_t columns;
        const char* line;
    };
    const std::string too_small = std::string(console::WINDOW_TOO_SMALL_MESSAGE) + "\n";
    const Case cases[] = {
        {false, true, 80, "\a Error opening help file:  DORB.HLP    \n"},
        {true, false, 80, "\a Error opening track reference file:  DORB.TRK    \n"},
        // The files are checked before the terminal.
        {false, false, 70, "\a Error opening help file:  DORB.HLP    \n"},
        {true, true, 70, too_small.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        std::filesystem::remove("DORB.hlp");
        std::filesystem::remove("DORB.trk");
        if (c.help_file) test::write_text("DORB.hlp", HELP_TEXT);
        if (c.track_file) test::write_text("DORB.trk", TRACK_TEXT);
        test::VirtualTerminal screen(c.columns, 24);
        EXPECT_EQ(run(screen, {}), 1);
        EXPECT_EQ(screen.output(), c.line);
        forget_files();
    }
}

class RaceFileTest : public StartUpTest {
  protected:
    void SetUp() override {
        StartUpTest::SetUp();
        test::write_text("DORB.hlp", HELP_TEXT);
        test::write_text("DORB.trk", TRACK_TEXT);
    }
};

TEST_F(RaceFileTest, AFileThatCannotBeLoadedLeavesAnEmptyCardAndSaysWhy) {
    save_race("AQU34134.09");
    // The header alone: the file stops short before its entry.
    const std::string whole = test::read_text("AQU34134.09");
    test::write_text("SHORT.09", whole.substr(0, whole.find('\n') + 1));
    struct Case {
        const char* file;
        const char* message;
    };
    const Case cases[] = {{"NOSUCH.01", "<File Open Error>"}, {"SHORT.09", "<File Read Error>"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        test::VirtualTerminal screen;
        screen.press(Key::Escape);
        screen.type("y");
        EXPECT_EQ(run(screen, {c.file}), 0);
        EXPECT_FALSE(screen.script_exhausted()) << screen.dump();
        EXPECT_NE(screen.output().find(c.message), std::string_view::npos);
        EXPECT_TRUE(RACE_CARD.TODAY_TRACK.blank());
        EXPECT_EQ(RACE_CARD.ENTRY_COUNT, card::MISSING);
        forget_files();
    }
}

TEST_F(RaceFileTest, ALoadedRaceKeepsItsNumberAndItsDataWhenEntered) {
    save_race("AQU34134.09");
    test::VirtualTerminal screen;
    screen.press(Key::Down, 2);  // the track screen, filled from the file
    screen.press(Key::Enter);
    screen.press(Key::Enter, 2);   // the race number as it stands, OK
    screen.press(Key::Escape, 2);  // from the race screen back to the race selection, and out
    screen.type("y");
    EXPECT_EQ(run(screen, {"AQU34134.09"}), 0);
    EXPECT_FALSE(screen.script_exhausted()) << screen.dump();
    EXPECT_NE(screen.output().find("Race  9"), std::string_view::npos);
    EXPECT_EQ(RACE_CARD.RACE_NUMBER, 9);
    EXPECT_EQ(RACE_CARD.TODAY_DISTANCE, 1320);
    EXPECT_EQ(RACE_CARD.ENTRY_COUNT, 1);
    EXPECT_TRUE(util::same_text(RACE_CARD.ENTRY_NAME(1), "Alpha"));
}

}  // namespace
}  // namespace dorb::driver
