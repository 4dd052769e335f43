/*
 * Drives the list, name and number entry editors with scripted keystrokes against a test screen
 * and checks what each run leaves behind. Tables of cases supply a starting value, the keys and
 * the expected results; the fixture holds the key and the screen that the editor and the checks
 * share. The script is queued first, the editor then runs until it returns, and only after that
 * are the exit key, the stored value, the screen text and any refusal compared. Separate tests
 * cover the drawing functions and the name editor, whose setups do not fit the tables.
 */
#include <string>

#include "field_test_support.h"

namespace dorb::fields::testing {
namespace {

// Chooses the editor that enter() calls, so that one table can hold cases for five editors.
enum class Kind { sex, condition, age_group, class_code, distance };

// One run of a list editor. In the stored numbers -1 means an empty field, while 0 can be a real
// choice: track condition 0 is shown as Off.
struct ListCase {
    const char* what;
    Kind kind;
    int32_t initial;
    int32_t default_value;  // class and distance only
    const char* script;
    // The number of the key the editor returns: 0 follows Enter or a letter that settles the
    // choice, 9 Tab, 27 Escape, and 13 a field cleared by blanks.
    int32_t exit;
    int32_t stored;
    // Trailing blanks count: the length of this text sets how many columns are compared, so "6 f.
    // " also proves that nothing older is left behind it.
    const char* shown;
    bool refused;  // "<Illegal Entry>" was shown on the way
};

// Key and value are references, so what the editor writes reaches the test. The default goes to
// the class and distance editors alone; for the other kinds it is ignored.
void enter(Kind kind, EditExit& key, int32_t& value, int32_t default_value) {
    switch (kind) {
        case Kind::sex:
            return ENTER_SEX(key, value, 20, 5);
        case Kind::condition:
            return ENTER_TRACK_CONDITION(key, value, 20, 5);
        case Kind::age_group:
            return ENTER_AGE_GROUP(key, value, 20, 5);
        case Kind::class_code:
            return ENTER_CLASS(key, value, default_value, 20, 5);
        case Kind::distance:
            return ENTER_DISTANCE(key, value, default_value, 20, 5);
    }
}

class ListFieldTest : public FieldTest, public ::testing::WithParamInterface<ListCase> {};

TEST_P(ListFieldTest, KeepsTheValueLegal) {
    const ListCase& c = GetParam();
    int32_t value = c.initial;
    // The keys must be queued before the editor starts, because the call below does not come back
    // until the editor has returned.
    keys(c.script);
    enter(c.kind, key, value, c.default_value);
    EXPECT_EQ(test::number(key), c.exit);
    EXPECT_EQ(value, c.stored);
    const std::string shown = c.shown;
    int32_t width = 0;  // in characters: UTF-8 continuation bytes do not count
    // The text "6½ f. " is seven bytes but six columns: the second byte of the half sign is 0xBD,
    // and 0xBD & 0xC0 is 0x80, so it adds nothing to the width.
    for (char ch : shown) width += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
    EXPECT_EQ(screen.text(20, 5, width), shown);
    // Searches the output instead of the final field, because a refusal may be followed by a good
    // key: "xm" ends with M shown and still counts as refused.
    EXPECT_EQ(screen.output().find("<Illegal Entry>") != std::string_view::npos, c.refused);
    // A key left over would mean the editor returned too early. It matters for scripts such as
    // "m", where the letter itself must end the entry without Enter.
    expect_all_keys_read();
}

// Distances are in yards, 220 to the furlong: 6 furlongs are 1320, and one plus adds half a
// furlong, giving 1430. Steps wrap at both ends, so plus on 2640 gives 660 and minus on 660 gives
// 2640. On an empty field plus takes the default if there is a usable one; the class default 77
// counts as none. A class begun with T needs a second letter, and Escape after T alone leaves the
// stored class as it was.
INSTANTIATE_TEST_SUITE_P(
    Cases, ListFieldTest,
    ::testing::Values(
        ListCase{"sex plus on empty", Kind::sex, -1, -1, "+<Enter>", 0, 1, "H", false},
        ListCase{"sex minus on empty", Kind::sex, -1, -1, "-<Enter>", 0, 5, "F", false},
        ListCase{"sex plus wraps", Kind::sex, 5, -1, "+<Tab>", 9, 1, "H", false},
        ListCase{"sex illegal letter", Kind::sex, -1, -1, "x<Esc>", 27, -1, " ", true},
        ListCase{"sex illegal letter keeps the previous", Kind::sex, 3, -1, "xm", 0, 4, "M", true},
        ListCase{"sex lower case", Kind::sex, -1, -1, "m", 0, 4, "M", false},
        ListCase{"sex enter untouched", Kind::sex, 2, -1, "<Enter>", 0, 2, "C", false},
        ListCase{"sex blank clears", Kind::sex, 2, -1, " ", 13, -1, " ", false},
        ListCase{"sex alt-c clears then returns", Kind::sex, 2, -1, "<AltC><AltC>", 1046, -1, " ",
                 false},
        ListCase{"sex escape after plus", Kind::sex, 2, -1, "+<Esc>", 27, 3, "G", false},
        ListCase{"sex help", Kind::sex, 2, -1, "?", 63, 2, "C", false},
        ListCase{"sex arrives illegal", Kind::sex, 9, -1, "<Enter>", 0, -1, " ", true},
        ListCase{"condition F", Kind::condition, -1, -1, "f", 0, 1, "Fst", false},
        ListCase{"condition O", Kind::condition, -1, -1, "o", 0, 0, "Off", false},
        ListCase{"condition other letter is off", Kind::condition, 1, -1, "x", 0, 0, "Off", false},
        ListCase{"condition plus on empty", Kind::condition, -1, -1, "+<Enter>", 0, 1, "Fst",
                 false},
        ListCase{"condition minus on empty", Kind::condition, -1, -1, "-<Enter>", 0, 1, "Fst",
                 false},
        ListCase{"class T then D", Kind::class_code, -1, -1, "td", 0, 6, "DbyT", false},
        ListCase{"class T then enter refused", Kind::class_code, 2, -1, "t<Enter>a", 0, 3, "Alw ",
                 true},
        ListCase{"class T shows the stage", Kind::class_code, 2, -1, "t<Esc>", 27, 2, "   T",
                 false},
        ListCase{"class S", Kind::class_code, -1, -1, "s", 0, 10, "Stk ", false},
        ListCase{"class alt-c after T", Kind::class_code, -1, -1, "t<AltC><AltC>", 1046, -1, "    ",
                 false},
        ListCase{"class plus with default", Kind::class_code, -1, 4, "+<Enter>", 0, 4, "Hcp ",
                 false},
        ListCase{"class minus without default", Kind::class_code, -1, 77, "-<Enter>", 0, 10, "Stk ",
                 false},
        ListCase{"class unknown letter", Kind::class_code, -1, -1, "q<Esc>", 27, -1, "    ", true},
        ListCase{"distance 6", Kind::distance, -1, -1, "6", 0, 1320, "6 f.  ", false},
        ListCase{"distance 1 is a mile", Kind::distance, -1, -1, "1", 0, 1760, "1 mile", false},
        ListCase{"distance 2 refused", Kind::distance, 1320, -1, "2<Esc>", 27, 1320, "6 f.  ",
                 true},
        ListCase{"distance 0 refused", Kind::distance, -1, -1, "0<Esc>", 27, -1, "      ", true},
        ListCase{"distance plus wraps", Kind::distance, 2640, -1, "+<Enter>", 0, 660, "3 f.  ",
                 false},
        ListCase{"distance minus wraps", Kind::distance, 660, -1, "-<Enter>", 0, 2640, "1 1/2 ",
                 false},
        ListCase{"distance plus with default", Kind::distance, -1, 1320, "+<Enter>", 0, 1320,
                 "6 f.  ", false},
        ListCase{"distance plus without default", Kind::distance, -1, -1, "+<Enter>", 0, 660,
                 "3 f.  ", false},
        ListCase{"distance half furlong by steps", Kind::distance, 1320, -1, "+<Enter>", 0, 1430,
                 "6\u00BD f. ", false},
        ListCase{"age 3+", Kind::age_group, -1, -1, "3+", 0, 3, "3+", false},
        ListCase{"age blank then 3", Kind::age_group, -1, -1, " 3", 0, 2, "3 ", false},
        ListCase{"age 2", Kind::age_group, -1, -1, "2<Enter>", 0, 1, "2 ", false},
        ListCase{"age 4 alone refused", Kind::age_group, -1, -1, "4<Enter><Esc>", 27, -1, "  ",
                 true},
        ListCase{"age 2+ refused", Kind::age_group, 4, -1, "2+<Esc>", 27, 4, "4+", true},
        ListCase{"age plus on empty", Kind::age_group, -1, -1, "+<Enter>", 0, 1, "2 ", false},
        ListCase{"age minus on empty", Kind::age_group, -1, -1, "-<Enter>", 0, 4, "4+", false},
        ListCase{"age cleared by blanks", Kind::age_group, 3, -1, "  ", 13, -1, "  ", false}),
    [](const ::testing::TestParamInfo<ListCase>& info) {
        // GoogleTest accepts only letters, digits and underscores here, and the names within a
        // suite must differ. "age 3+" becomes "age_3_", so two descriptions that differ only in
        // punctuation would clash.
        std::string name = info.param.what;
        // The cast to unsigned char in the loop keeps isalnum defined for characters with the high
        // bit set.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Draws directly, without an editor: 1000 yards, class 11 and age group -1 have no text of their
// own and must come out as blanks.
TEST_F(FieldTest, ShowOfAValueNotInTheTableIsBlank) {
    SHOW_DISTANCE(1000, 20, 5);
    EXPECT_EQ(screen.text(20, 5, 6), "      ");
    SHOW_CLASS(11, 30, 5);
    EXPECT_EQ(screen.text(30, 5, 4), "    ");
    SHOW_AGE_GROUP(-1, 40, 5);
    SHOW_SEX(4, 50, 5);
    SHOW_TRACK_CONDITION(0, 60, 5);
    // Columns count from 1: 49 blanks put M in column 50, and nine more put Off in column 60. The
    // age group drawn at column 40 must therefore have left only blanks.
    EXPECT_EQ(screen.row(5), std::string(49, ' ') + "M" + std::string(9, ' ') + "Off");
}

// Alt-C empties the old name first, then plus fills in the default and Enter accepts it.
TEST_F(FieldTest, NameEditorTakesTheDefaultAndClears) {
    util::Text<18> name("Secretariat");
    keys("<AltC>+<Enter>");
    ENTER_NAME(key, name, "Ruffian", 10, 5);
    EXPECT_EQ(test::number(key), 0);
    // The expected name goes through the same 18-character type, so both sides are padded alike.
    EXPECT_EQ(name.view(), util::Text<18>("Ruffian").view());
    EXPECT_EQ(screen.text(10, 5, 18), "Ruffian           ");
    expect_all_keys_read();
}

// With a blank default, plus has nothing to offer and rings the bell. Alt-C then finds the name
// already blank, so it leaves the editor instead of clearing.
TEST_F(FieldTest, NameEditorRingsForABlankDefaultAndReturnsAltCOnABlankName) {
    util::Text<18> name;
    keys("+<AltC>");
    ENTER_NAME(key, name, "", 10, 5);
    EXPECT_EQ(test::number(key), 1046);
    EXPECT_TRUE(name.blank());
    EXPECT_NE(std::string(screen.output()).find('\a'), std::string::npos);
    expect_all_keys_read();
}

// The name is typed in small letters and stored with a capital at the start of each word.
TEST_F(FieldTest, NameEditorStoresTheTypedName) {
    util::Text<18> name;
    keys("man o' war<Enter>");
    ENTER_NAME(key, name, "", 10, 5);
    EXPECT_EQ(test::number(key), 0);
    EXPECT_EQ(name.view(), util::Text<18>("Man O' War").view());
}

// One run of the number editor; -1 stands for an empty field in the values and for no default.
struct ValueCase {
    const char* what;
    int32_t initial;
    int32_t default_value;
    const char* script;
    int32_t exit;
    int32_t stored;
    const char* shown;
    bool refused;
};

class ValueFieldTest : public FieldTest, public ::testing::WithParamInterface<ValueCase> {};

// Range 1 to 20, step 1, width 3.
TEST_P(ValueFieldTest, NeverReturnsARefusedNumber) {
    const ValueCase& c = GetParam();
    int32_t value = c.initial;
    keys(c.script);
    ENTER_VALUE(key, value,
                {.minimum = 1,
                 .maximum = 20,
                 .width = 3,
                 .column = 20,
                 .row = 5,
                 .default_value = c.default_value});
    EXPECT_EQ(test::number(key), c.exit);
    EXPECT_EQ(value, c.stored);
    EXPECT_EQ(screen.text(20, 5, 3), c.shown);
    EXPECT_EQ(screen.output().find("<Illegal Entry>") != std::string_view::npos, c.refused);
    expect_all_keys_read();
}

// A refused number stays in the field, so three Del keys empty its three columns before 7 is
// typed. Escape after a refusal restores the stored value but not the picture: 4 is stored while "
// 25" is still shown. A starting value of 99 is refused on arrival and comes back as -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, ValueFieldTest,
    ::testing::Values(
        ValueCase{"in range", -1, -1, "12<Enter>", 0, 12, " 12", false},
        ValueCase{"out of range stays for correction", -1, -1, "25<Enter><Del><Del><Del>7<Enter>",
                  0, 7, "  7", true},
        ValueCase{"escape after a refusal restores", 4, -1, "<Del><Del><Del>25<Enter><Esc>", 27, 4,
                  " 25", true},
        ValueCase{"escape after a refusal of an empty field", -1, -1, "25<Enter>?", 63, -1, " 25",
                  true},
        ValueCase{"plus wraps", 20, -1, "+<Enter>", 0, 1, "  1", false},
        ValueCase{"minus on empty", -1, -1, "-<Enter>", 0, 20, " 20", false},
        ValueCase{"plus on empty gives the default", -1, 7, "+<Enter>", 0, 7, "  7", false},
        ValueCase{"alt-c clears then returns", 5, -1, "<AltC><AltC>", 1046, -1, "   ", false},
        ValueCase{"empty enter", -1, -1, "<Enter>", 13, -1, "   ", false},
        ValueCase{"arrives out of range", 99, -1, "<Esc>", 27, -1, " 99", true}),
    [](const ::testing::TestParamInfo<ValueCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

}  // namespace
}  // namespace dorb::fields::testing
