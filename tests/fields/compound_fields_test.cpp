/*
 * Drives the editors for dates, times and margins with scripted keys, then checks the key each one
 * ended on, the value stored, whether an entry was refused and what the screen shows. A script is
 * queued first and the editor reads from it until it returns. The value goes in as the starting
 * content and comes back changed only if the editor stored something. Date entry also depends on a
 * reference date, which each accepted date replaces, so the date tests set it anew for each case.
 * Checking that all keys were read shows that an editor did not return early.
 */
#include <string>

#include "field_test_support.h"
#include "util/dates.h"

namespace dorb::fields::testing {
namespace {

int32_t day(int32_t year, int32_t month, int32_t d) {
    int32_t date = 0;
    util::DATEED(date, year, month, d, util::DATEED_ENCODE);
    return date;
}

class DateTest : public FieldTest {
  protected:
    // Makes the date the reference, as the track screen does with today's date.
    void set_reference(int32_t year, int32_t month, int32_t d) {
        // The old reference is dropped first so that it cannot affect the new one. The date is
        // already filled in, so three Enters accept month, day and year, and accepting it makes it
        // the reference.
        RESET_DEFAULT_DATE(reference);
        int32_t date = day(year, month, d);
        keys("<Enter><Enter><Enter>");
        ENTER_DATE(key, date, reference, 30, 6);
        // A failed ASSERT leaves only this helper, not the test that called it, and it compiles
        // only because the function returns void.
        ASSERT_EQ(date, day(year, month, d));
        screen.clear_output();
    }
    int32_t enter(const char* script, int32_t date = -1) {
        keys(script);
        ENTER_DATE(key, date, reference, 30, 6);
        return date;
    }

    DateReference reference;
};

TEST_F(DateTest, WithoutReferenceTheSystemYearIsProposedAndTheDateBecomesTheReference) {
    int32_t year = 0, month = 0, d = 0;
    util::Text<9> text;
    util::SYSDATE(year, d, month, text);
    EXPECT_EQ(enter("3<Enter>10<Enter>"), day(year % 100, 3, 10));
    EXPECT_EQ(test::number(key), 0);
    // Now 3/10 of that year is the reference: the same day is proposed a year earlier.
    const int32_t earlier = (year % 100 + 99) % 100;
    // Adding 99 before the remainder steps the year back without going below zero: 00 becomes 99.
    EXPECT_EQ(enter("3<Enter>10<Enter>"), day(earlier, 3, 10));
    expect_all_keys_read();
}

struct ProposalCase {
    int32_t ref_year, ref_month, ref_day;
    int32_t month, d;
    int32_t proposed;
};

// The proposed year is the latest one that puts the day strictly before the reference. Against
// 6/15/93, 6/14 gives 93 but 6/15 itself gives 92, and 3/1 against 1/5/00 goes back to 99.
TEST_F(DateTest, YearIsProposedFromTheReference) {
    constexpr ProposalCase cases[] = {
        {93, 6, 15, 6, 15, 92}, {93, 6, 15, 6, 14, 93}, {93, 6, 15, 8, 1, 92},
        {93, 6, 15, 3, 10, 93}, {93, 1, 5, 12, 31, 92}, {0, 1, 5, 3, 1, 99},
    };
    for (const ProposalCase& c : cases) {
        set_reference(c.ref_year, c.ref_month, c.ref_day);
        // A part typed to the full width of two digits moves on by itself.
        auto part = [](int32_t n) { return std::to_string(n) + (n < 10 ? "<Enter>" : ""); };
        const std::string script = part(c.month) + part(c.d) + "<Enter>";
        EXPECT_EQ(enter(script.c_str()), day(c.proposed, c.month, c.d))
            << c.month << "/" << c.d << " against " << c.ref_month << "/" << c.ref_day << "/"
            << c.ref_year;
    }
}

// An exit of 0 means the last part was accepted; otherwise it is the key that ended the entry,
// such as 27 for Esc, 13 for Enter on an empty part or 9 for Tab.
struct DateCase {
    const char* what;
    int32_t initial;
    const char* script;
    int32_t exit;
    int32_t stored;
    bool refused;
    const char* shown;
};

class DateCaseTest : public DateTest, public ::testing::WithParamInterface<DateCase> {};

// Today is 6/15/93.
TEST_P(DateCaseTest, RefusesIllegalPartsAndStoresOnlyWholeDates) {
    const DateCase& c = GetParam();
    set_reference(93, 6, 15);
    const int32_t date = enter(c.script, c.initial);
    EXPECT_EQ(test::number(key), c.exit);
    EXPECT_EQ(date, c.stored);
    // This tells whether a refusal was shown at any point, so a case can be refused and still
    // store a date once the part is corrected.
    EXPECT_EQ(screen.output().find("<Illegal Entry>") != std::string_view::npos, c.refused);
    EXPECT_EQ(screen.text(30, 6, 8), c.shown);
    expect_all_keys_read();
}

// Stored and shown are separate on purpose: after Esc or ? the typed parts stay on the screen
// while the date keeps its starting value. Tab past the last part does store the date.
INSTANTIATE_TEST_SUITE_P(
    Cases, DateCaseTest,
    ::testing::Values(
        DateCase{"29 February 1993 refused", -1, "2<Enter>2993<Esc>", 27, -1, true, " 2/29/93"},
        DateCase{"29 February 1992 accepted", -1, "2<Enter>2992", 0, day(92, 2, 29), false,
                 " 2/29/92"},
        DateCase{"31 April refused leaving the day", -1, "4<Enter>31<Esc>", 27, -1, true,
                 " 4/31/yy"},
        DateCase{"month 13 and tab stays in the month", -1,
                 "13<Tab><Del><Del>5<Enter>1<Enter><Enter>", 0, day(93, 5, 1), true, " 5/01/93"},
        DateCase{"enter on an empty month", -1, "<Enter>", 13, -1, false, "  /  /  "},
        DateCase{"year blanked", -1, "5<Enter>1<Enter><Del><Del><Enter>", 13, -1, false,
                 "  /  /  "},
        DateCase{"an illegal day left backwards is refused at the end", day(93, 4, 30),
                 "<Tab>31<STab><Up>29<Enter>", 0, day(93, 4, 29), true, " 4/29/93"},
        DateCase{"plus and minus step the parts", -1, "+-<Tab>+<Tab><Tab>", 9, day(92, 12, 1),
                 false, "12/01/92"},
        DateCase{"alt-c empties then returns", -1, "5<Enter><AltC><AltC>", 1046, -1, false,
                 "  /  /  "},
        DateCase{"help leaves the date", day(93, 4, 30), "<Del>5<Enter>?", 63, day(93, 4, 30),
                 false, " 5/30/93"}),
    [](const ::testing::TestParamInfo<DateCase>& info) {
        std::string name = info.param.what;
        // Test names may hold only letters, digits and underscores and must be unique, so two
        // descriptions must differ in more than punctuation. The cast is needed because isalnum is
        // undefined for negative char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(DateTest, EscapeLeavesTheDateAsItWas) {
    const int32_t before = day(93, 6, 15);
    EXPECT_EQ(enter("7<Enter>4<Esc>", before), before);
    EXPECT_EQ(test::number(key), 27);
}

TEST_F(FieldTest, ShowAndLabelOfAMissingDate) {
    SHOW_DATE(-1, 30, 6);
    EXPECT_EQ(screen.text(30, 6, 8), "  /  /  ");
    // The x's show that a missing date overwrites the label rather than leaving it alone.
    util::Text<8> label("xxxxxxxx");
    card::LABEL_DATE(label, -1);
    EXPECT_TRUE(label.blank());
}

struct TimeCase {
    const char* script;
    int32_t initial;
    int32_t exit;
    int32_t stored;
    bool refused;
    const char* shown;
};

// The last digit counts fifths of a second: 1:10.2 is 70.4 seconds, stored as 7040. Seconds
// therefore stop at 59 and fifths at 4, which is why 60 and 5 are refused.
TEST_F(FieldTest, TimeEditorChecksEachPart) {
    const TimeCase cases[] = {
        {"1102", -1, 0, 7040, false, "1:10.2"},
        {"160<Esc>", -1, 27, -1, true, "1:60.f"},
        {"1105<Esc>", -1, 27, -1, true, "1:10.5"},
        {"1<Enter>", -1, 13, -1, false, "      "},
        {"<Enter><Enter><Enter>", 7040, 0, 7040, false, "1:10.2"},
        {"<Tab>+<Tab>-<Enter>", 7040, 0, 7120, false, "1:11.1"},
        {"<AltC><AltC>", 7040, 1046, -1, false, "      "},
    };
    for (const TimeCase& c : cases) {
        int32_t time = c.initial;
        keys(c.script);
        // Output from the row before could hold its refusal message, which would be counted
        // against this one.
        screen.clear_output();
        ENTER_TIME(key, time, 40, 7);
        EXPECT_EQ(test::number(key), c.exit) << c.script;
        EXPECT_EQ(time, c.stored) << c.script;
        EXPECT_EQ(screen.output().find("<Illegal Entry>") != std::string_view::npos, c.refused)
            << c.script;
        EXPECT_EQ(screen.text(40, 7, 6), c.shown) << c.script;
        CLEAR_ERROR();
    }
    expect_all_keys_read();
}

struct LengthsCase {
    const char* script;
    int32_t initial;
    int32_t exit;
    int32_t stored;
    bool refused;
    const char* shown;
};

// Margins are hundredths of a length, with the second part in quarters: 2 and 2 give 250. The
// named margins are fixed values, No 6, Hd 15 and Nk 20, and take no quarters, so Hd beside 1/4 is
// refused. Plus steps through the names before reaching 1. Leaving both parts empty ends with 0
// yet stores -1, so an exit of 0 does not promise a margin.
TEST_F(FieldTest, LengthsEditorReadsMarginsAndQuarters) {
    const LengthsCase cases[] = {
        {"nk", -1, 0, 20, false, "Nk    "},
        {"2<Enter>2", -1, 0, 250, false, " 2 1/2"},
        {"<Enter>3", -1, 0, 75, false, " 0 3/4"},
        {"hd<Esc>", 125, 27, 125, true, "Hd 1/4"},
        {"+<Tab>", -1, 9, 6, false, "No    "},
        {"+++<Tab>", -1, 9, 20, false, "Nk    "},
        {"++++<Tab><Enter>", -1, 0, 100, false, " 1    "},
        {"-<Tab><Tab>", -1, 9, 9900, false, "99    "},
        {"xy<Esc>", -1, 27, -1, true, "Xy    "},
        {"1<Enter>7<Esc>", -1, 27, -1, true, " 1 7  "},
        {"<Enter><Enter>", 250, 0, 250, false, " 2 1/2"},
        {"<AltC><AltC>", 250, 1046, -1, false, "      "},
        {"<Enter><Enter>", -1, 0, -1, false, "      "},
        {"<Tab>", 15, 9, 15, false, "Hd    "},
    };
    for (const LengthsCase& c : cases) {
        int32_t lengths = c.initial;
        keys(c.script);
        screen.clear_output();
        ENTER_LENGTHS(key, lengths, 40, 8);
        EXPECT_EQ(test::number(key), c.exit) << c.script;
        EXPECT_EQ(lengths, c.stored) << c.script;
        EXPECT_EQ(screen.output().find("<Illegal Entry>") != std::string_view::npos, c.refused)
            << c.script;
        EXPECT_EQ(screen.text(40, 8, 6), c.shown) << c.script;
        CLEAR_ERROR();
    }
    expect_all_keys_read();
}

// 120 lengths do not fit the two places for whole lengths.
TEST_F(FieldTest, ShowLengthsOfAMarginTooWideIsStars) {
    SHOW_LENGTHS(12000, 40, 8);
    EXPECT_EQ(screen.text(40, 8, 6), "**    ");
    SHOW_LENGTHS(15, 40, 9);
    EXPECT_EQ(screen.text(40, 9, 6), "Hd    ");
}

}  // namespace
}  // namespace dorb::fields::testing
