/*
 * Drives the text and the integer line editor with key scripts in a field at column 10 of row 5. A
 * case gives the starting value and the keys, and the test compares the exit code, the stored
 * value and, for integers, what the field shows afterwards. The scripts must be read exactly to
 * their end, which proves on which key the editor stopped. Single tests add what a table cannot
 * express well: the insert mode kept in card::SCREEN_LAYOUT from field to field, the cursor
 * position and the extra exit keys.
 */
#include <climits>
#include <cstdlib>
#include <string>

#include "field_test_support.h"
#include "util/text.h"

namespace dorb::fields::testing {
namespace {

// The variable always has 5 characters, while maximum sets how many of them the field may edit.
struct TextCase {
    const char* what;
    const char* initial;
    int32_t maximum;
    const char* script;
    int32_t exit;
    const char* stored;
};

class TextEditorTest : public FieldTest, public ::testing::WithParamInterface<TextCase> {};

// The editor gets a part of the variable and writes through it, so the result is read from text
// itself. Both sides of the comparison are filled to 5 characters.
TEST_P(TextEditorTest, EndsWithTheExitCodeAndStoresOnlyWhenItShould) {
    const TextCase& c = GetParam();
    util::Text<5> text(c.initial);
    keys(c.script);
    ENTER_TEXT_STRING(key, text.sub(1, static_cast<std::size_t>(c.maximum)), c.maximum, 10, 5);
    EXPECT_EQ(test::number(key), c.exit);
    EXPECT_EQ(text.view(), util::Text<5>(c.stored).view());
    expect_all_keys_read();
}

// Enter gives 0, or 13 when the field is blank. Right past the end gives 9 if nothing was edited
// but 0 after an edit, and typing into the last position ends the field without Enter. Escape,
// Alt-C and help drop the edit, while Tab and Left at the first position keep it. Plus is an exit
// only at the first position and a character elsewhere. The literal with control characters is
// split because \x1fb would be read as one hexadecimal escape.
INSTANTIATE_TEST_SUITE_P(
    Cases, TextEditorTest,
    ::testing::Values(
        TextCase{"enter on empty", "", 5, "<Enter>", 13, ""},
        TextCase{"only blanks typed", "", 5, "  <Enter>", 13, ""},
        TextCase{"right past a full field first", "Abc", 3, "<End><Right>", 9, "Abc"},
        TextCase{"right past a full field after an edit", "Abc", 3, "x<Right><Right>", 0, "Xbc"},
        TextCase{"typing the last position", "", 3, "abc", 0, "Abc"},
        TextCase{"help leaves the text", "Abc", 3, "x?", 63, "Abc"},
        TextCase{"escape leaves the text", "Abc", 3, "xy<Esc>", 27, "Abc"},
        TextCase{"alt-c leaves the text", "Abc", 3, "x<AltC>", 1046, "Abc"},
        TextCase{"plus at the first position", "Abc", 3, "+", 43, "Abc"},
        TextCase{"plus at the second position", "", 5, "a+b<Enter>", 0, "A+B"},
        TextCase{"minus after a move", "Ab", 5, "<Right>-<Enter>", 0, "A-"},
        TextCase{"backspace first, delete after", "Ab", 5, "<BS><End><Del><Enter>", 0, "Ab"},
        TextCase{"backspace in the middle", "Abcd", 5, "<Right><Right><BS><Enter>", 0, "Acd"},
        TextCase{"delete in the middle", "Abcd", 5, "<Right><Del><Enter>", 0, "Acd"},
        TextCase{"insert pushes the last off", "Abc", 3, "<Ins>x<Enter>", 0, "XAb"},
        TextCase{"left at the first position", "Ab", 5, "x<Left><Left>", 1015, "Xb"},
        TextCase{"right just after the text", "Ab", 5, "<End><Right>", 9, "Ab"},
        TextCase{"right on an empty field", "", 5, "<Right>", 9, ""},
        TextCase{"tab", "Ab", 5, "c<Tab>", 9, "Cb"},
        TextCase{"shift-tab", "Ab", 5, "<STab>", 1015, "Ab"},
        TextCase{"up", "Ab", 5, "<Up>", 1072, "Ab"},
        TextCase{"down", "Ab", 5, "<Down>", 1080, "Ab"},
        TextCase{"names are capitalised", "", 5, "o'ne<Enter>", 0, "O'ne"},
        TextCase{"capital after a hyphen", "", 5, "a-b<Enter>", 0, "A-B"},
        TextCase{"control characters are refused", "", 5,
                 "a\x01\x1f"
                 "b<Enter>",
                 0, "Ab"},
        TextCase{"keys the field does not use are never typed", "", 5,
                 "<F2><F10><PgUp><PgDn>a<Enter>", 0, "A"},
        TextCase{"F1 asks for help as ? does", "Abc", 3, "x<F1>", 63, "Abc"}),
    [](const ::testing::TestParamInfo<TextCase>& info) {
        // GoogleTest allows only letters, digits and underscores in these names, so "shift-tab"
        // becomes "shift_tab". The descriptions must still differ from each other after the
        // replacement.
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Inserting x moves A and B to the right and drops C at the end of the field. C must not slide
// into the fourth character, which belongs to the variable but not to the field.
TEST_F(FieldTest, InsertModeNeverStoresACharacterPushedPastTheField) {
    util::Text<5> text("ABCDE");
    card::SCREEN_LAYOUT.INSERT_MODE = true;
    keys("x<Enter>");
    ENTER_TEXT_STRING(key, text, 3, 10, 5);
    // The field is the first three; the rest of the variable is left as it was.
    EXPECT_EQ(text.view(), "XABDE");
    EXPECT_EQ(screen.text(10, 5, 3), "XAB");
}

// The label is taken off the screen on exit while the mode itself stays on, so the final screen
// shows blanks and only the raw output proves that the label was there.
TEST_F(FieldTest, InsertIndicatorShowsWhileEditingAndStaysOnForTheNextField) {
    util::Text<3> text;
    keys("<Ins>a<Enter>");
    ENTER_TEXT_STRING(key, text, 3, 10, 5);
    EXPECT_TRUE(card::SCREEN_LAYOUT.INSERT_MODE);
    EXPECT_EQ(screen.text(73, 22, 6), "      ");
    const std::string output(screen.output());
    EXPECT_NE(output.find("Insert"), std::string::npos);
    keys("<Esc>");
    // With the earlier output gone, a label found now was drawn by the second call, which had no
    // Ins key of its own.
    screen.clear_output();
    ENTER_TEXT_STRING(key, text, 3, 10, 5);
    EXPECT_NE(std::string(screen.output()).find("Insert"), std::string::npos);
    EXPECT_EQ(screen.text(73, 22, 6), "      ");
}

// The shown text is compared separately because after an abandoned edit it may differ from the
// stored value.
struct IntegerCase {
    const char* what;
    int32_t width;
    int32_t initial;
    const char* script;
    int32_t exit;
    int32_t stored;
    const char* shown;  // the field afterwards
};

class IntegerEditorTest : public FieldTest, public ::testing::WithParamInterface<IntegerCase> {};

TEST_P(IntegerEditorTest, ReadsTheField) {
    const IntegerCase& c = GetParam();
    int32_t value = c.initial;
    keys(c.script);
    ENTER_INTEGER_VALUE(key, -1, value, c.width, 10, 5);
    EXPECT_EQ(test::number(key), c.exit);
    EXPECT_EQ(value, c.stored);
    EXPECT_EQ(screen.text(10, 5, c.width), c.shown);
    expect_all_keys_read();
}

// Numbers are shown at the right and editing starts at the left: 25 in four columns with 1 typed
// reads "1 25", is stored as 125 and redrawn as " 125". Escape over 7 leaves "9 7" on the screen
// but 7 in the variable. Deleting all digits stores the missing value with exit 13. A number too
// wide for the field shows as stars, and Enter then keeps 12345 instead of reading the stars.
INSTANTIATE_TEST_SUITE_P(
    Cases, IntegerEditorTest,
    ::testing::Values(
        IntegerCase{"blank between digits is packed", 4, 25, "1<Enter>", 0, 125, " 125"},
        IntegerCase{"empty enter", 3, -1, "<Enter>", 13, -1, "   "},
        IntegerCase{"digits deleted", 2, 25, "<Del><Del><Enter>", 13, -1, "  "},
        IntegerCase{"letters are refused", 3, -1, "1a2<Enter>", 0, 12, " 12"},
        IntegerCase{"plus anywhere", 3, -1, "1+", 43, -1, "1  "},
        IntegerCase{"escape", 3, 7, "9<Esc>", 27, 7, "9 7"},
        IntegerCase{"auto-advance", 2, -1, "42", 0, 42, "42"},
        IntegerCase{"zero", 3, -1, "0<Enter>", 0, 0, "  0"},
        IntegerCase{"too large for 32 bits is held at the largest", 12, -1, "99999999999<Enter>", 0,
                    INT_MAX, "  2147483647"},
        IntegerCase{"a shown overflow keeps its value", 2, 12345, "<Enter>", 0, 12345, "**"},
        IntegerCase{"keys the field does not use are never typed", 3, -1, "<F10><PgUp>1<Enter>", 0,
                    1, "  1"},
        IntegerCase{"F1 asks for help", 3, 7, "1<F1>", 63, 7, "1 7"}),
    [](const ::testing::TestParamInfo<IntegerCase>& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

// Where the cursor is left when the editor is escaped from: it stands on position P.
TEST_F(FieldTest, CursorStandsOnTheEditPosition) {
    struct Case {
        const char* initial;  // text, or a number for the integer editor
        bool integer;
        int32_t maximum;
        const char* script;
        int32_t column;
    };
    // End goes to the place after the text, so "Ab" in five columns gives column 12. A full field
    // has no such place and the cursor stands on its last character: "Abc" in three columns also
    // gives 12. In five columns Backspace after "Abc" steps from 13 back to 12.
    constexpr Case cases[] = {
        {"25", true, 4, "<Esc>", 10},        {"25", true, 4, "1<Esc>", 11},
        {"", false, 5, "ab<Esc>", 12},       {"Abc", false, 5, "<Right><Home><Esc>", 10},
        {"Ab", false, 5, "<End><Esc>", 12},  {"Abc", false, 3, "<End><Esc>", 12},
        {"Abc", false, 3, "<Del><Esc>", 10}, {"Abc", false, 5, "<End><BS><Esc>", 12},
    };
    for (const Case& c : cases) {
        keys(c.script);
        if (c.integer) {
            int32_t value = std::atoi(c.initial);
            ENTER_INTEGER_VALUE(key, -1, value, c.maximum, 10, 5);
        } else {
            util::Text<5> text(c.initial);
            ENTER_TEXT_STRING(key, text.sub(1, static_cast<std::size_t>(c.maximum)), c.maximum, 10,
                              5);
        }
        EXPECT_EQ(screen.cursor(), (test::Position{c.column, 5})) << c.initial << " " << c.script;
    }
    expect_all_keys_read();
}

// The refused letter does not end the editor, so the script needs its Escape.
TEST_F(FieldTest, IntegerEditorRingsTheBellForALetter) {
    int32_t value = -1;
    keys("x<Esc>");
    ENTER_INTEGER_VALUE(key, -1, value, 3, 10, 5);
    EXPECT_NE(std::string(screen.output()).find('\a'), std::string::npos);
}

// A key in the list ends the editor with its own code, so F1 gives 1059 here and not the help code
// 63, and the typed 7 is not stored. The list holds for one call only: without it x is refused as
// any letter and Enter accepts the old 5.
TEST_F(FieldTest, ExitCodesEndTheIntegerEditorOnlyWhenGiven) {
    constexpr console::Key codes[] = {console::Key{1059}, console::character_key('x')};
    int32_t value = 5;
    keys("7<F1>");
    ENTER_INTEGER_VALUE(key, -1, value, 2, 10, 5, codes);
    EXPECT_EQ(test::number(key), 1059);
    EXPECT_EQ(value, 5);
    keys("x<Enter>");
    ENTER_INTEGER_VALUE(key, -1, value, 2, 10, 5);
    EXPECT_EQ(test::number(key), 0);
    EXPECT_EQ(value, 5);
}

}  // namespace
}  // namespace dorb::fields::testing
