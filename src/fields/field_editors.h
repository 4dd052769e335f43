#pragma once
// The typed field editors: ENTER_<kind> edits a race-card value in place and keeps it legal,
// SHOW_<kind> writes its display form (card/labels.h) in the current colours.
//
// key is the exit of the last line edit (fields/editing.h). Escape and ? leave the
// caller's value as it was; every other return leaves a legal value or the missing value
// (-1, or a blank name).

#include <cstdint>
#include <span>

#include "card/labels.h"
#include "console/key_codes.h"
#include "fields/editing.h"
#include "util/text.h"

namespace dorb::fields {

// Name: + or - put the default name in (the bell when it is blank); Alt-C blanks it.
void ENTER_NAME(EditExit& key, util::TextRef name, util::TextView default_name, int32_t column,
                int32_t row);
void SHOW_NAME(util::TextView name, int32_t column, int32_t row);

// A whole-number field: its range, its width (at most 10) and place, and what + and - do: step
// by step from the value, or give default_value on an empty field.
struct ValueField {
    int32_t minimum = 0;
    int32_t maximum = 0;
    int32_t width = 0;
    int32_t column = 0;
    int32_t row = 0;
    int32_t default_value = -1;
    int32_t step = 1;
    // Keys that end the edit at once with key = exit_by_key(the key) and the value as it was.
    std::span<const console::Key> exit_keys{};
};

// Whole number within field.minimum..field.maximum.
void ENTER_VALUE(EditExit& key, int32_t& value, const ValueField& field);
void SHOW_VALUE(int32_t value, int32_t width, int32_t column, int32_t row);

// Dollars and cents held as cents within 0..maximum, in a field of width (at most 11). A field
// left empty is -1 (not known).
void enter_money(EditExit& key, int32_t& cents, int32_t maximum, int32_t width, int32_t column,
                 int32_t row);
void show_money(int32_t cents, int32_t width, int32_t column, int32_t row);

// Dead-heat mark: 1 marked ("DH", typed D), -1 not; + and - toggle it.
void enter_dead_heat(EditExit& key, int32_t& mark, int32_t column, int32_t row);
void show_dead_heat(int32_t mark, int32_t column, int32_t row);

// Coded list kinds.
void ENTER_SEX(EditExit& key, int32_t& sex, int32_t column, int32_t row);
void ENTER_TRACK_CONDITION(EditExit& key, int32_t& condition, int32_t column, int32_t row);
void ENTER_AGE_GROUP(EditExit& key, int32_t& age_group, int32_t column, int32_t row);
void ENTER_CLASS(EditExit& key, int32_t& class_code, int32_t default_class, int32_t column,
                 int32_t row);
void ENTER_DISTANCE(EditExit& key, int32_t& distance, int32_t default_distance, int32_t column,
                    int32_t row);
void SHOW_SEX(int32_t sex, int32_t column, int32_t row);
void SHOW_TRACK_CONDITION(int32_t condition, int32_t column, int32_t row);
void SHOW_AGE_GROUP(int32_t age_group, int32_t column, int32_t row);
void SHOW_CLASS(int32_t class_code, int32_t column, int32_t row);
void SHOW_DISTANCE(int32_t distance, int32_t column, int32_t row);

// The date from which the date editor proposes the years of later dates: the first complete
// date accepted after RESET_DEFAULT_DATE.
struct DateReference {
    bool set = false;
    int32_t date = 0;
    int32_t year = 0;  // two digits
};

// Date as a day number: month, day and year sub-fields.
void ENTER_DATE(EditExit& key, int32_t& date, DateReference& reference, int32_t column,
                int32_t row);
void SHOW_DATE(int32_t date, int32_t column, int32_t row);
void RESET_DEFAULT_DATE(DateReference& reference);

// Running time in hundredths of a second: minutes, seconds, fifths.
void ENTER_TIME(EditExit& key, int32_t& time, int32_t column, int32_t row);
void SHOW_TIME(int32_t time, int32_t column, int32_t row);

// Beaten margin in hundredths of a length: a margin ("No", "Hd", "Nk" or whole lengths), then
// quarters.
void ENTER_LENGTHS(EditExit& key, int32_t& lengths, int32_t column, int32_t row);
void SHOW_LENGTHS(int32_t lengths, int32_t column, int32_t row);

}  // namespace dorb::fields
