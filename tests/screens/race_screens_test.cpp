/*
 * Plays scripted keys into the race selection screen and the race screen and checks the exit
 * number, the race data on the shared RACE_CARD and the text drawn. Keys are queued before the
 * screen is called, and 0 means accepted while 27 means left with Escape. The selection screen
 * also works from race_selection_memory, which lives on between calls in one test, so the order of
 * those calls matters. Loops over cases call fresh() first to drop what the previous case left.
 */
#include <gtest/gtest.h>

#include "card/race_card.h"
#include "console/colour.h"
#include "screen_fixture.h"
#include "screens/screens.h"

namespace dorb::screens::test {
namespace {

using card::RACE_CARD;

int32_t race_screen(fields::HelpText& help) {
    fields::EditExit key{};
    RACE_SCREEN(key, help);
    return dorb::test::number(key);
}

class RaceSelectionTest : public ScreenTest {
  protected:
    // Passes in the number with which the driver arrives: 0 comes forward and lets the screen
    // propose a race, 27 comes back and keeps the race on the card.
    int32_t race_selection(int32_t coming) {
        fields::EditExit key{coming};
        RACE_SELECTION_SCREEN(key, help, race_selection_memory);
        return dorb::test::number(key);
    }
};

TEST_F(RaceSelectionTest, ProposesTheNextRaceAndChangesItsPrompt) {
    // First call after start-up, coming forward.
    keys({Key::Escape});
    EXPECT_EQ(race_selection(0), 27);
    EXPECT_EQ(RACE_CARD.RACE_NUMBER, 1);
    expect_text(25, 11, "Enter Race Number........ [ 1]");
    expect_text(28, 14, "[ESCAPE to exit program]");
    EXPECT_EQ(screen().cell(25, 11).foreground, console::colour::CYAN) << "the prompt is lit";
    EXPECT_EQ(screen().cell(28, 14).foreground, console::colour::WHITE) << "the hint is not";

    // Race 3 chosen and accepted; the driver comes forward again after the prediction.
    keys({"03", Key::Enter});
    EXPECT_EQ(race_selection(0), 0);
    expect_script_used();
    keys({Key::Escape});
    EXPECT_EQ(race_selection(0), 27);
    EXPECT_EQ(RACE_CARD.RACE_NUMBER, 4);
    expect_text(25, 11, "Enter Next Race Number... [ 4]");

    // Coming back from the race screen keeps the race chosen.
    RACE_CARD.RACE_NUMBER = 7;
    keys({Key::Escape});
    EXPECT_EQ(race_selection(27), 27);
    EXPECT_EQ(RACE_CARD.RACE_NUMBER, 7);
}

TEST_F(RaceSelectionTest, ClearedNumberIsRequired) {
    keys({Key::AltC, Key::AltC, Key::Enter, Key::Escape});
    EXPECT_EQ(race_selection(0), 27);
    EXPECT_EQ(RACE_CARD.RACE_NUMBER, card::MISSING);
    EXPECT_TRUE(shown("<Input Required>"));
    // The prompt takes columns 25 to 49 and the bracket 51, so 52 is the first place of the
    // number: the refused Enter leaves the cursor in the field.
    EXPECT_EQ(screen().cursor(), (Position{52, 11}));
}

using RaceScreenTest = ScreenTest;

TEST_F(RaceScreenTest, EnterOnlyEntryOfTheRace) {
    // A field that is full, or settled by its first key, moves on by itself. The price has six
    // places, so 25000 needs an Enter; the last Enter accepts the screen.
    keys({"6", "a", "25000", Key::Enter, "3+", "08", Key::Enter});
    EXPECT_EQ(race_screen(help), 0);
    expect_script_used();
    EXPECT_EQ(RACE_CARD.TODAY_DISTANCE, 1320);
    EXPECT_EQ(RACE_CARD.TODAY_CLASS, 3) << "a class given stays";
    EXPECT_EQ(RACE_CARD.TODAY_PRICE, 25000);
    EXPECT_EQ(RACE_CARD.AGE_GROUP, 3);
    EXPECT_EQ(RACE_CARD.ENTRY_COUNT, 8);
    EXPECT_EQ(RACE_CARD.PROGRAM_ENTRIES, 8);
    expect_text(14, 10, "[6 f.  ]       [Alw / 25000]       [3+]       [ 8]");
}

TEST_F(RaceScreenTest, PriceMakesAClaimingRaceOnlyWhenAccepted) {
    struct Case {
        const char* name;
        // The strokes live as long as the cases array because they are written inside its own
        // braces. A list assigned from a temporary later would dangle.
        std::initializer_list<Stroke> price_keys;
        int32_t class_code;
        const char* class_label;
    };
    const Case cases[] = {
        {"price and Enter", {"5000", Key::Enter}, 2, "Clm "},
        {"price typed full", {"100000"}, 2, "Clm "},
        {"price and Tab", {"5000", Key::Tab}, card::MISSING, "    "},
        {"Enter on the empty price", {Key::Enter}, card::MISSING, "    "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        // Two Tabs lead from the distance over the class to the price.
        keys({Key::Tab, Key::Tab});
        keys(c.price_keys);
        keys({Key::Escape});
        EXPECT_EQ(race_screen(help), 27);
        EXPECT_EQ(RACE_CARD.TODAY_CLASS, c.class_code);
        expect_text(30, 10, c.class_label);
    }
}

TEST_F(RaceScreenTest, EntriesFieldTakesOneToTwenty) {
    struct Case {
        const char* typed;
        int32_t entries;
        bool refused;
    };
    for (const Case& c : {Case{"20", 20, false}, Case{"21", card::MISSING, true},
                          Case{"00", card::MISSING, true}, Case{"01", 1, false}}) {
        SCOPED_TRACE(c.typed);
        fresh();
        // Shift-Tab at the distance stays there; Tab stops at the entries field.
        keys({Key::ShiftTab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Tab, c.typed,
              Key::Escape});
        EXPECT_EQ(race_screen(help), 27);
        EXPECT_EQ(RACE_CARD.ENTRY_COUNT, c.entries);
        EXPECT_EQ(shown("<Illegal Entry>"), c.refused);
        // The program's count follows an accepted number and stays missing with a refused one.
        EXPECT_EQ(RACE_CARD.PROGRAM_ENTRIES, c.refused ? card::MISSING : c.entries);
    }
}

TEST_F(RaceScreenTest, MissingFieldSendsTheCursorBack) {
    struct Case {
        int32_t distance;
        int32_t entries;
        // Column 61 is the first place of the entries field and 15 that of the distance: the
        // cursor goes to whichever is missing.
        Position cursor;
    };
    for (const Case& c : {Case{1320, card::MISSING, {61, 10}}, Case{card::MISSING, 8, {15, 10}}}) {
        // Must come before the two assignments, since it empties the card.
        fresh();
        RACE_CARD.TODAY_DISTANCE = c.distance;
        RACE_CARD.ENTRY_COUNT = c.entries;
        // Down in the class field goes to the completion check.
        keys({Key::Tab, Key::Down, Key::Escape});
        EXPECT_EQ(race_screen(help), 27);
        EXPECT_TRUE(shown("<Input Required>"));
        EXPECT_EQ(screen().cursor(), c.cursor) << screen().dump();
    }
}

TEST_F(RaceScreenTest, UpFromTheVerificationReturnsToTheEntries) {
    RACE_CARD.TODAY_DISTANCE = 1320;
    RACE_CARD.ENTRY_COUNT = 8;
    // Enter on the entries field leads to the verification.
    keys({Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Enter, Key::Up, Key::Escape});
    EXPECT_EQ(race_screen(help), 27);
    expect_script_used();
    EXPECT_EQ(screen().cursor(), (Position{61, 10}));
    expect_text(16, 16, "......Enter Total Number of Entries Listed......");
}

}  // namespace
}  // namespace dorb::screens::test
