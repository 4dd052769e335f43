/*
 * Drives TRACK_SCREEN with scripted keys on the virtual terminal and checks its exit code, the
 * race card, the track name and the cells it leaves on the screen. Each test fills the card first,
 * queues its keys and then calls run(), because the screen reads the whole script within that one
 * call. RACE_CARD is global, so a test that runs the screen more than once calls fresh() before
 * each further pass. In these tests the exit number is 0 when Enter accepts the entry, and 27 for
 * Escape and for the Tab choice.
 */
#include <gtest/gtest.h>

#include <string>

#include "card/race_card.h"
#include "console/colour.h"
#include "screen_fixture.h"
#include "screens/screens.h"

namespace dorb::screens::test {
namespace {

using card::RACE_CARD;

class TrackScreenTest : public ScreenTest {
  protected:
    int32_t run() {
        fields::EditExit key{};
        TRACK_SCREEN(key, help, track_name, dates);
        return dorb::test::number(key);
    }
    // Handed to the screen by run(). fresh() belongs to the base class and cannot reset it, so in
    // tests with several passes it keeps the previous value until the screen or the test sets it.
    util::Text<TRACK_NAME_LENGTH> track_name;
};

TEST_F(TrackScreenTest, EnterOnlyEntryEndsInTheVerification) {
    struct Case {
        Stroke choice;
        int32_t key;
    };
    for (const Case& c : {Case{Key::Enter, 0}, Case{Key::Tab, 27}}) {
        fresh();
        RACE_CARD.TODAY_TRACK.clear();
        // The track typed full moves on by itself; so does the date with all six digits.
        keys({"sar", "061593", c.choice, Key::Enter});
        // Tab's 27 is also what a script that ran dry would give, since further key requests are
        // answered with Escape; the next check tells the two apart.
        EXPECT_EQ(run(), c.key);
        expect_script_used();
        EXPECT_EQ(RACE_CARD.TODAY_TRACK.view(), "Sar") << "the track file's spelling";
        EXPECT_EQ(RACE_CARD.TODAY_DATE, day_number(6, 15, 93));
        // Only the eight characters of "Saratoga" are compared; whatever follows them in the
        // fixed-length text is left unchecked.
        EXPECT_EQ(std::string(track_name.view()).substr(0, 8), "Saratoga");
        expect_text(65, 11, "Sar");
        // Typed as 061593, the month's leading zero is shown as a blank, which keeps the date
        // eight columns wide.
        expect_text(63, 13, " 6/15/93");
    }
}

// The name and its two blanks replace part of the box's top line. "Aqueduct" takes 10 columns, 35
// to 44, so the line must go on at 34 and 45. A code that is not in the track list shows the
// unknown-track text instead.
TEST_F(TrackScreenTest, TrackNameIsCentredOnTheBoxTop) {
    struct Case {
        const char* typed;
        std::string_view name;
        int32_t column;  // of the blank in front of the name
    };
    const Case cases[] = {
        {"lng", LONG_TRACK_NAME, 22},
        {"aqu", "Aqueduct", 35},
        {"zzz", "?? <Unknown Track> ??", 29},
    };
    for (const Case& c : cases) {
        fresh();
        keys({c.typed, Key::Escape});
        EXPECT_EQ(run(), 27);
        const auto n = static_cast<int32_t>(c.name.size());
        expect_text(c.column, 7, " " + std::string(c.name) + " ");
        EXPECT_EQ(screen().cell(c.column - 1, 7).text, "─");
        // The blank is at column, the name fills column + 1 to column + n, and a second blank
        // follows. For the 35-character name that is 22, 23 to 57 and 58, with the line resuming
        // at 59.
        EXPECT_EQ(screen().cell(c.column + n + 2, 7).text, "─");
        const dorb::test::Cell first = screen().cell(c.column + 1, 7);
        EXPECT_EQ(first.foreground, console::colour::YELLOW);
        EXPECT_TRUE(first.bold);
    }
}

// Two Downs go past both fields, and the cursor must return to the one left empty, or to the track
// if both are. Escape then leaves from there, so the final cursor position shows which field was
// chosen.
TEST_F(TrackScreenTest, MissingFieldSendsTheCursorBack) {
    struct Case {
        bool track_given;
        bool date_given;
        Position cursor;
    };
    const Case cases[] = {
        {false, true, {65, 11}},
        {true, false, {63, 13}},
        {false, false, {65, 11}},
    };
    for (const Case& c : cases) {
        fresh();
        if (c.track_given) RACE_CARD.TODAY_TRACK = "AQU";
        if (c.date_given) RACE_CARD.TODAY_DATE = day_number(6, 15, 93);
        keys({Key::Down, Key::Down, Key::Escape});
        EXPECT_EQ(run(), 27);
        EXPECT_EQ(screen().cursor(), c.cursor) << screen().dump();
        EXPECT_TRUE(shown("<Input Required>"));
    }
}

TEST_F(TrackScreenTest, UpStopsAtTheTrackAndComesBackFromTheVerification) {
    RACE_CARD.TODAY_TRACK = "AQU";
    RACE_CARD.TODAY_DATE = day_number(6, 15, 93);
    // Up on the track stays there; Down twice reaches the verification; Up returns to the date.
    keys({Key::Up, Key::Down, Key::Down, Key::Up, Key::Escape});
    EXPECT_EQ(run(), 27);
    EXPECT_EQ(screen().cursor(), (Position{63, 13}));
    // Without this check a script that ended too early would still pass as 27, because the
    // terminal then supplies Escape itself.
    expect_script_used();
}

TEST_F(TrackScreenTest, AltCEmptiesTheFieldThenTheScreen) {
    RACE_CARD.TODAY_TRACK = "AQU";
    RACE_CARD.TODAY_DATE = day_number(6, 15, 93);
    keys({Key::AltC, Key::Escape});
    EXPECT_EQ(run(), 27);
    EXPECT_TRUE(RACE_CARD.TODAY_TRACK.blank()) << "Alt-C empties the filled track";
    EXPECT_EQ(RACE_CARD.TODAY_DATE, day_number(6, 15, 93)) << "and nothing else";

    // Second half: with the track empty, the same key must clear the date and the track name as
    // well.
    fresh();
    RACE_CARD.TODAY_DATE = day_number(6, 15, 93);
    track_name = "Aqueduct";
    // Alt-C on the empty track clears the whole screen and stays on the track.
    keys({Key::AltC, Key::Escape});
    EXPECT_EQ(run(), 27);
    EXPECT_EQ(RACE_CARD.TODAY_DATE, card::MISSING);
    EXPECT_TRUE(track_name.blank());
    EXPECT_EQ(screen().cursor(), (Position{65, 11}));
    expect_text(63, 13, "  /  /  ");
}

TEST_F(TrackScreenTest, HelpRedrawsTheScreenWithItsValues) {
    RACE_CARD.TODAY_TRACK = "AQU";
    keys({Key::Down, "?", Key::Enter, Key::Escape});
    EXPECT_EQ(run(), 27);
    expect_script_used();
    EXPECT_TRUE(shown(DATE_HELP_TEXT));
    // shown() searches everything ever written, while dump() holds only the present picture.
    // Together they prove that the help appeared and was then painted over.
    EXPECT_EQ(screen().dump().find(DATE_HELP_TEXT), std::string::npos) << "the help is gone";
    expect_text(65, 11, "AQU");
    expect_text(35, 7, " Aqueduct ");
    EXPECT_EQ(screen().cursor(), (Position{63, 13})) << "the date is edited again";
}

TEST_F(TrackScreenTest, FieldIsEditedRightAfterItsLitPrompt) {
    keys({Key::Escape});
    EXPECT_EQ(run(), 27);
    // The prompt in bold cyan on the default blue, then black on white for the editor: no
    // colour change in between.
    const std::string lit_prompt = "\x1B[00m\x1B[01m\x1B[36;44m";
    const std::string input = "\x1B[00m\x1B[30;47m";
    // The three parts must be adjacent in the output, so a single extra byte between prompt and
    // editor makes the search fail.
    EXPECT_TRUE(shown("Enter Track Abbreviation for Site of Today's Race..." + lit_prompt + input));
}

TEST_F(TrackScreenTest, EscapeLeavesAtOnce) {
    keys({Key::Escape});
    EXPECT_EQ(run(), 27);
    // Both fields are empty here, yet Escape must not trigger the check that a move to the
    // verification does.
    EXPECT_FALSE(shown("<Input Required>"));
}

}  // namespace
}  // namespace dorb::screens::test
