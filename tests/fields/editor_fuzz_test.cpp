// Long random key sequences fed to every editor: after each return the variable holds a legal
// value or the missing value, and nothing was drawn outside the field, the status row and the
// insert label row.

#include <array>
#include <functional>
#include <random>
#include <string>

#include "card/labels.h"
#include "console/colour.h"
#include "console/screen_output.h"
#include "field_test_support.h"
#include "util/dates.h"
#include "util/text.h"

namespace dorb::fields::testing {
namespace {

// The field starts at column 20 of row 10, counted from 1, so it has screen on all sides where a
// stray write can be noticed.
constexpr int32_t FIELD_COLUMN = 20;
constexpr int32_t FIELD_ROW = 10;
// Each editor is run 300 times with 12 random keys and a closing Escape per call, 3900 keys in
// all.
constexpr int32_t CALLS = 300;
constexpr int32_t KEYS_PER_CALL = 12;

// Accepts -1 as the missing date, otherwise decodes the code and checks its parts against the
// calendar, with years limited to 0 to 99. The table gives February 29 days, so 30 February fails
// on the length, while 29 February gets past that line and is decided by LEAP_YEAR.
bool legal_date(int32_t date) {
    if (date == -1) return true;
    const card::DateParts p = card::decode_date(date);
    constexpr std::array<int32_t, 12> lengths = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked before it serves as an index: month 0 would give -1, which as a size_t
    // lies far past the end of the table.
    if (p.month < 1 || p.month > 12 || p.day < 1 || p.year < 0 || p.year > 99) return false;
    if (p.day > lengths[static_cast<std::size_t>(p.month - 1)]) return false;
    return !(p.month == 2 && p.day == 29 && !util::LEAP_YEAR(p.year));
}

// Beyond the range checks, the code has to survive a round trip: decoding it and encoding the
// parts again must give the same number, so a code that its own parts do not reproduce is refused.
bool legal_time(int32_t time) {
    if (time == -1) return true;
    const card::TimeParts p = card::decode_time(time);
    return time >= 0 && p.minutes <= 9 && card::encode_time(p) == time;
}

// Besides -1 there are three single values, 6, 15 and 20, which are listed because they are not
// multiples of 25. All others go in steps of 25 from 25 to 9975; zero is refused.
bool legal_lengths(int32_t lengths) {
    if (lengths == -1 || lengths == 6 || lengths == 15 || lengths == 20) return true;
    return lengths > 0 && lengths % 25 == 0 && lengths <= 9975;
}

// index_of answers 0 for a code that is not in the table, so 0 is the failure here and not a first
// entry. The missing value is accepted before the lookup.
template <std::size_t N, std::size_t W>
bool in_table(const card::CodeTable<N, W>& table, int32_t code) {
    return code == -1 || table.index_of(code) != 0;
}

// One editor under test. The run function captures its variable by reference, so the value left by
// one call is the starting value of the next and the editors also meet values they stored
// themselves.
struct Editor {
    const char* name;
    int32_t width;  // columns the field may draw
    // Runs the editor once; false when the value it left is not legal.
    std::function<bool(EditExit& key)> run;
};

class EditorFuzzTest : public FieldTest {
  protected:
    // Random keys, then Escape, so that every call ends within its own keys.
    static void queue_random_keys(test::VirtualTerminal& screen, std::mt19937& random) {
        // Escape has to stay last in this list: the draw below leaves it out by shortening the
        // range by one.
        static constexpr Key named[] = {Key::Enter, Key::Tab,  Key::ShiftTab, Key::Backspace,
                                        Key::Up,    Key::Down, Key::Left,     Key::Right,
                                        Key::Home,  Key::End,  Key::Ins,      Key::Del,
                                        Key::AltC,  Key::F1,   Key::PageUp,   Key::Escape};
        // The characters mix digits, letters, signs and the question mark, and end with two
        // control characters, so refused input is part of the mixture.
        static constexpr std::string_view typed = "0123456789 +-?abcdfghmnostxHDNKT'\x01\x7F";
        for (int32_t i = 0; i < KEYS_PER_CALL; ++i) {
            const uint32_t pick = random() % 100;
            if (pick < 60) {
                screen.type(typed.substr(random() % typed.size(), 1));
            } else {
                // Escape is rare, so that editors get far into their fields.
                const std::size_t count = pick < 97 ? std::size(named) - 1 : std::size(named);
                // Of 100 picks, 60 type a character, 37 draw from the first 15 named keys and 3
                // draw from all 16, so a random Escape turns up about once in 530 keys.
                screen.press(named[random() % count]);
            }
        }
        screen.press(Key::Escape);
    }

    // Runs one editor through all its calls and compares the screen after each. A failed ASSERT
    // returns from this function only, so the next editor of the same test is still tried; the
    // trace puts the editor's name into the failure.
    static void fuzz(const Editor& editor) {
        SCOPED_TRACE(editor.name);
        test::VirtualTerminal screen;  // its own script, so that each editor starts afresh
        // The colours are read from the screen (which leaves a blank) before the dots go up.
        console::INITIALIZE_COLOR();
        EditExit key{};
        // Dots cover the whole screen so that a stray blank shows up as clearly as a stray
        // character.
        const std::string dots(80, '.');
        for (int32_t row = 1; row <= 24; ++row) console::PUTSCREEN(1, row, std::string_view(dots));
        // Indexed by the row number from 1 to 24; element 0 is not used.
        std::array<std::string, 25> before;
        for (int32_t row = 1; row <= 24; ++row)
            before[static_cast<std::size_t>(row)] = screen.row(row);
        // The fixed seed gives the same keys on each run, so the call number in a failure is
        // enough to repeat it.
        std::mt19937 random(20240601);
        for (int32_t call = 0; call < CALLS; ++call) {
            queue_random_keys(screen, random);
            ASSERT_TRUE(editor.run(key)) << "call " << call << " key " << test::number(key);
            // Row 24 is left out because messages may appear there. The row of the insert label is
            // skipped here and checked after the loop.
            for (int32_t row = 1; row <= 23; ++row) {
                if (row == card::SCREEN_LAYOUT.INSERT_LABEL_ROW) continue;
                const std::string now = screen.row(row);
                if (row == FIELD_ROW) {
                    const auto& was = before[static_cast<std::size_t>(row)];
                    ASSERT_EQ(now.substr(0, FIELD_COLUMN - 1), was.substr(0, FIELD_COLUMN - 1));
                    // Index of the first character after the field. With width 6 the field covers
                    // columns 20 to 25, after is 25, and the 55 columns from 26 to 80 must be
                    // unchanged.
                    const std::size_t after =
                        FIELD_COLUMN - 1 + static_cast<std::size_t>(editor.width);
                    ASSERT_EQ(screen.text(static_cast<int32_t>(after) + 1, row,
                                          80 - static_cast<int32_t>(after)),
                              was.substr(after))
                        << "call " << call;
                } else {
                    ASSERT_EQ(now, before[static_cast<std::size_t>(row)]) << "row " << row;
                }
            }
            // The insert label begins at column 73, so the 72 columns before it must still hold
            // their dots.
            ASSERT_EQ(screen.text(1, 22, 72), before[22].substr(0, 72));
        }
        // Each call queued its own Escape, so no editor should have asked for a key beyond the end
        // of the script.
        ASSERT_FALSE(screen.script_exhausted());
    }
};

// Free text and numbers are judged by range rather than by a table.
TEST_F(EditorFuzzTest, TextAndNumberEditors) {
    util::Text<18> name;
    fuzz({"name", 18, [&](EditExit& k) {
              ENTER_NAME(k, name, "Ruffian", FIELD_COLUMN, FIELD_ROW);
              // The cast keeps bytes above 127 from turning negative where char is signed and
              // being taken for control characters.
              for (char c : name)
                  if (static_cast<unsigned char>(c) < 32) return false;
              return true;
          }});
    int32_t value = -1;
    fuzz({"value", 4, [&](EditExit& k) {
              ENTER_VALUE(k, value,
                          {.minimum = 10,
                           .maximum = 200,
                           .width = 4,
                           .column = FIELD_COLUMN,
                           .row = FIELD_ROW,
                           .default_value = 50,
                           .step = 5});
              return value == -1 || (value >= 10 && value <= 200);
          }});
    int32_t number = -1;
    // Three columns hold at most 999, and the only negative number allowed is the missing value
    // -1.
    fuzz({"integer", 3, [&](EditExit& k) {
              ENTER_INTEGER_VALUE(k, -1, number, 3, FIELD_COLUMN, FIELD_ROW);
              return number >= -1 && number <= 999;
          }});
}

// Whatever was typed, each of these editors must leave a code that its own table knows, or -1. A
// half-typed entry must therefore never reach the variable.
TEST_F(EditorFuzzTest, ListEditors) {
    int32_t sex = -1, condition = -1, age = -1, class_code = -1, distance = -1;
    fuzz({"sex", 1, [&](EditExit& k) {
              ENTER_SEX(k, sex, FIELD_COLUMN, FIELD_ROW);
              return in_table(card::SEX_TABLE, sex);
          }});
    fuzz({"condition", 3, [&](EditExit& k) {
              ENTER_TRACK_CONDITION(k, condition, FIELD_COLUMN, FIELD_ROW);
              return in_table(card::TRACK_CONDITION_TABLE, condition);
          }});
    fuzz({"age group", 2, [&](EditExit& k) {
              ENTER_AGE_GROUP(k, age, FIELD_COLUMN, FIELD_ROW);
              return in_table(card::AGE_GROUP_TABLE, age);
          }});
    fuzz({"class", 4, [&](EditExit& k) {
              ENTER_CLASS(k, class_code, 3, FIELD_COLUMN, FIELD_ROW);
              return in_table(card::CLASS_TABLE, class_code);
          }});
    fuzz({"distance", 6, [&](EditExit& k) {
              ENTER_DISTANCE(k, distance, 1320, FIELD_COLUMN, FIELD_ROW);
              return in_table(card::DISTANCE_TABLE, distance);
          }});
}

// These fields are made of several parts, so the check is that the parts fit together after each
// exit, even when the keys stopped in the middle of one.
TEST_F(EditorFuzzTest, CompoundEditors) {
    int32_t date = -1, time = -1, lengths = -1;
    DateReference reference;
    fuzz({"date", 8, [&](EditExit& k) {
              ENTER_DATE(k, date, reference, FIELD_COLUMN, FIELD_ROW);
              return legal_date(date);
          }});
    fuzz({"time", 6, [&](EditExit& k) {
              ENTER_TIME(k, time, FIELD_COLUMN, FIELD_ROW);
              return legal_time(time);
          }});
    fuzz({"lengths", 6, [&](EditExit& k) {
              ENTER_LENGTHS(k, lengths, FIELD_COLUMN, FIELD_ROW);
              return legal_lengths(lengths);
          }});
}

}  // namespace
}  // namespace dorb::fields::testing
