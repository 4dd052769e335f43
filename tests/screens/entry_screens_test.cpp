/*
 * Runs the entry selection screen, where a horse is named or scratched, and the entry screen,
 * where its sex, age, weight and yearly records are keyed. Each pass sets up one slot of the
 * global RACE_CARD, queues keys, runs the screen through a small wrapper and compares the card,
 * the messages and the cursor. Passes that call fresh() must set the card again before the screen
 * runs. An exit of 0 means the verification was answered with OK, and 27 means Escape or a script
 * that ran out.
 */
#include <gtest/gtest.h>

#include "card/race_card.h"
#include "screen_fixture.h"
#include "screens/screens.h"

namespace dorb::screens::test {
namespace {

using card::RACE_CARD;

// Slot and post position are the same number here, which is why the selection prompt names post 7.
constexpr int32_t ENTRY = 7;

// The wrappers are free functions, so the fixture's help text has to be passed in.
int32_t entry_selection(fields::HelpText& help) {
    fields::EditExit key{};
    ENTRY_SELECTION_SCREEN(key, help, ENTRY);
    return dorb::test::number(key);
}

int32_t entry_screen(fields::HelpText& help) {
    fields::EditExit key{};
    ENTRY_SCREEN(key, help, ENTRY);
    return dorb::test::number(key);
}

class EntrySelectionTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        // As the driver keys in a card.
        RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
        // Cleared beforehand so that a scratch found afterwards can only come from the screen.
        RACE_CARD.set_scratched(ENTRY, false);
    }
};

TEST_F(EntrySelectionTest, EnterOnTheEmptyNameScratches) {
    // The first Enter scratches the unnamed horse; the second is the OK.
    keys({Key::Enter, Key::Enter});
    EXPECT_EQ(entry_selection(help), 0);
    expect_script_used();
    EXPECT_TRUE(RACE_CARD.is_scratched(ENTRY));
    EXPECT_TRUE(RACE_CARD.ENTRY_NAME(ENTRY).blank());
    expect_text(8, 11, "Enter Name of Horse in Post Position # 7...");
    expect_text(58, 11, "<scratch>");
    EXPECT_TRUE(shown("[RETURN if scratched]"));
    // 32 blanks cover the longer hint, "[Alt-C then RETURN if scratched]", and so the shorter one
    // too.
    expect_text(24, 14, std::string(32, ' '));  // the hint is gone
}

TEST_F(EntrySelectionTest, NameAndScratchMark) {
    struct Case {
        const char* name;
        bool scratched_before;
        const char* name_before;
        std::initializer_list<Stroke> strokes;
        bool scratched_after;
        const char* name_after;
        const char* hint;
    };
    // The hint depends on the name at the start: an empty field offers RETURN alone, a filled one
    // needs Alt-C first to empty it. Names are compared at their full width of 18, so
    // "Secretariat" carries seven blanks and a scratched horse has 18.
    const Case cases[] = {
        {"a name typed clears the mark",
         true,
         "",
         {"secretariat", Key::Enter, Key::Enter},
         false,
         "Secretariat       ",
         "[RETURN if scratched]"},
        {"Alt-C and Enter scratch a named horse",
         false,
         "Secretariat",
         {Key::AltC, Key::Enter, Key::Enter},
         true,
         "                  ",
         "[Alt-C then RETURN if scratched]"},
        {"Tab on the empty name does not scratch",
         false,
         "",
         {Key::Tab, Key::Escape},
         false,
         "                  ",
         "[RETURN if scratched]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
        RACE_CARD.set_scratched(ENTRY, c.scratched_before);
        RACE_CARD.ENTRY_NAME(ENTRY) = c.name_before;
        keys(c.strokes);
        // The exit key is not compared, because the cases end differently: two with OK and one
        // with Escape.
        entry_selection(help);
        expect_script_used();
        EXPECT_EQ(RACE_CARD.is_scratched(ENTRY), c.scratched_after);
        EXPECT_EQ(RACE_CARD.ENTRY_NAME(ENTRY).view(), c.name_after);
        EXPECT_TRUE(shown(c.hint));
    }
}

// Unlike Enter, Down may not turn an empty name into a scratch. The cursor stays in the name
// field, and Escape then leaves the card unscratched.
TEST_F(EntrySelectionTest, DownOnTheEmptyNameIsRefused) {
    keys({Key::Down, Key::Escape});
    EXPECT_EQ(entry_selection(help), 27);
    EXPECT_TRUE(shown("<Input Required>"));
    EXPECT_FALSE(RACE_CARD.is_scratched(ENTRY));
    EXPECT_EQ(screen().cursor(), (Position{53, 11}));
}

class EntryScreenTest : public ScreenTest {
  protected:
    void SetUp() override {
        ScreenTest::SetUp();
        RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
        RACE_CARD.ENTRY_NAME(ENTRY) = "Ruffian";
        RACE_CARD.TODAY_DATE = day_number(6, 15, 94);
    }
};

TEST_F(EntryScreenTest, SexAgeAndRestrictionWarnings) {
    struct Case {
        int32_t age_group;
        const char* sex;
        const char* age;
        const char* message;  // nullptr: none
    };
    // The first three rows set no age restriction, so only sex against age can warn: a colt of 5
    // and a mare of 3 do not fit, while a gelding fits at 9. The other rows use a sex that suits
    // the age, which leaves the restriction as the only possible cause.
    const Case cases[] = {
        {card::MISSING, "c", "05", "<Sex/Age Mismatch>"},
        {card::MISSING, "m", "03", "<Sex/Age Mismatch>"},
        {card::MISSING, "g", "09", nullptr},
        {4, "f", "03", "<Age/Restriction Mismatch>"},
        {3, "h", "05", nullptr},
        {3, "c", "04", nullptr},
        {1, "c", "03", "<Age/Restriction Mismatch>"},
        {2, "f", "03", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sex) + c.age);
        fresh();
        RACE_CARD.AGE_GROUP = c.age_group;
        RACE_CARD.ENTRY_AGE(ENTRY) = card::MISSING;
        // A one-age race presets the age, so the age is typed over it.
        keys({c.sex, c.age, Key::Escape});
        EXPECT_EQ(entry_screen(help), 27);
        // Both messages are looked for in every case, so a warning that appears without cause
        // fails too.
        for (const char* message : {"<Sex/Age Mismatch>", "<Age/Restriction Mismatch>"}) {
            // The null test must come first, since a string_view cannot be built from a null
            // pointer.
            const bool expected = c.message != nullptr && std::string_view(c.message) == message;
            EXPECT_EQ(shown(message), expected) << message;
        }
        EXPECT_EQ(screen().cursor(), (Position{50, 9})) << "a warning never stops the cursor";
    }
}

TEST_F(EntryScreenTest, EmptyRecordsAndZeroStarts) {
    struct Case {
        const char* name;
        std::initializer_list<Stroke> strokes;
        std::array<int32_t, 5> year1;
        Position cursor;
    };
    const int32_t M = card::MISSING;
    // Zero starts leave nothing more to ask, so the rest of the year becomes 0 and the cursor goes
    // to last year's starts at (22,15). With 05 typed the field is full and wins is next: Enter
    // there stores 0, Tab stores nothing, and both go on to places at (40,14).
    const Case cases[] = {
        {"zero starts fill the year", {"0", Key::Enter}, {0, 0, 0, 0, 0}, {22, 15}},
        {"Enter on empty starts", {Key::Enter}, {0, 0, 0, 0, 0}, {22, 15}},
        {"Enter on empty wins", {"05", Key::Enter}, {5, 0, M, M, M}, {40, 14}},
        {"Tab on empty wins", {"05", Key::Tab}, {5, M, M, M, M}, {40, 14}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
        RACE_CARD.TODAY_DATE = day_number(6, 15, 94);
        // Down leaves the sex, age and weight row for this year's starts; the case's own keys
        // follow it in the script.
        keys({Key::Down});
        keys(c.strokes);
        keys({Key::Escape});
        EXPECT_EQ(entry_screen(help), 27);
        const std::array<int32_t, 5> year1{
            RACE_CARD.RECORD_STARTS(ENTRY, 1), RACE_CARD.RECORD_WINS(ENTRY, 1),
            RACE_CARD.RECORD_PLACES(ENTRY, 1), RACE_CARD.RECORD_SHOWS(ENTRY, 1),
            RACE_CARD.RECORD_EARNINGS(ENTRY, 1)};
        EXPECT_EQ(year1, c.year1);
        EXPECT_EQ(screen().cursor(), c.cursor) << screen().dump();
    }
    // Left by the last case: starts typed as 05 show as a right-aligned 5, and the wins passed
    // with Tab are still blank.
    expect_text(21, 14, "[ 5]     [  ]");
}

TEST_F(EntryScreenTest, TwoYearOldsHaveNoRecordOfLastYear) {
    struct Case {
        int32_t age_group;
        int32_t key;  // after starts 0 and one more Enter
    };
    for (const Case& c : {Case{1, 0}, Case{2, 27}}) {
        SCOPED_TRACE(c.age_group);
        fresh();
        RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
        RACE_CARD.AGE_GROUP = c.age_group;
        // For a two-year-old the second Enter is OK in the verification; for a three-year-old
        // it is taken by last year's starts, and the screen runs out of keys.
        keys({Key::Down, "0", Key::Enter, Key::Enter});
        EXPECT_EQ(entry_screen(help), c.key);
        // The preset is the group plus one: group 1 gives age 2 and group 2 gives age 3.
        EXPECT_EQ(RACE_CARD.ENTRY_AGE(ENTRY), c.age_group + 1) << "preset from the race";
        expect_text(37, 9, c.age_group == 1 ? " 2" : " 3");
    }
}

TEST_F(EntryScreenTest, UpAndDownKeepTheColumnOfTheirRow) {
    // Weight edited last on row 1; Up from the records returns to it.
    keys({Key::Tab, Key::Tab, Key::Down, Key::Tab, Key::Up, Key::Escape});
    EXPECT_EQ(entry_screen(help), 27);
    EXPECT_EQ(screen().cursor(), (Position{50, 9}));

    fresh();
    RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
    // Down from this year's earnings goes to last year's earnings.
    keys({Key::Down, Key::Tab, Key::Tab, Key::Tab, Key::Tab, Key::Down, Key::Escape});
    EXPECT_EQ(entry_screen(help), 27);
    EXPECT_EQ(screen().cursor(), (Position{58, 15}));
}

TEST_F(EntryScreenTest, YearLabelsFollowTodaysDate) {
    struct Case {
        int32_t year;
        const char* this_year;
        const char* last_year;
    };
    // Year 0 checks the turn of the century: the year before '00 has to read '99.
    for (const Case& c :
         {Case{94, "'94:", "'93:"}, Case{0, "'00:", "'99:"}, Case{1, "'01:", "'00:"}}) {
        fresh();
        RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
        RACE_CARD.TODAY_DATE = day_number(3, 1, c.year);
        keys({Key::Escape});
        entry_screen(help);
        expect_text(14, 14, c.this_year);
        expect_text(14, 15, c.last_year);
    }
}

}  // namespace
}  // namespace dorb::screens::test
