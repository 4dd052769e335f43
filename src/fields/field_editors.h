#pragma once
// The typed field editors: ENTER_<kind> edits a race-card value in place and keeps it legal,
// SHOW_<kind> writes its display form (card/labels.h) in the current colours.
//
// key is the exit code of the last line edit (fields/editing.h). Escape and ? leave the
// caller's value as it was; every other return leaves a legal value or the missing value
// (-1, or a blank name).

#include <cstdint>

#include "card/labels.h"
#include "util/text.h"

namespace dorb::fields {

// Name: + or - put the default name in (the bell when it is blank); Alt-C blanks it.
void ENTER_NAME(int32_t& key, util::TextRef name, util::TextView default_name, int32_t column,
                int32_t row);
void SHOW_NAME(util::TextView name, int32_t column, int32_t row);

// Whole number within minimum..maximum, in a field of width (at most 10). unused is not read.
// + and - step by step from the value, or give the default on an empty field.
void ENTER_VALUE(int32_t& key, int32_t& value, bool unused, int32_t default_value, int32_t step,
                 int32_t maximum, int32_t minimum, int32_t width, int32_t column, int32_t row);
void SHOW_VALUE(int32_t value, int32_t width, int32_t column, int32_t row);

// Dollars and cents held as cents within 0..maximum, in a field of width (at most 11). A field
// left empty is -1 (not known).
void ENTER_MONEY(int32_t& key, int32_t& cents, int32_t maximum, int32_t width, int32_t column,
                 int32_t row);
void SHOW_MONEY(int32_t cents, int32_t width, int32_t column, int32_t row);

// Dead-heat mark: 1 marked ("DH", typed D), -1 not; + and - toggle it.
void ENTER_DEAD_HEAT(int32_t& key, int32_t& mark, int32_t column, int32_t row);
void SHOW_DEAD_HEAT(int32_t mark, int32_t column, int32_t row);

// Coded list kinds.
void ENTER_SEX(int32_t& key, int32_t& sex, int32_t column, int32_t row);
void ENTER_TRACK_CONDITION(int32_t& key, int32_t& condition, int32_t column, int32_t row);
void ENTER_AGE_GROUP(int32_t& key, int32_t& age_group, int32_t column, int32_t row);
void ENTER_CLASS(int32_t& key, int32_t& class_code, int32_t default_class, int32_t column,
                 int32_t row);
void ENTER_DISTANCE(int32_t& key, int32_t& distance, int32_t default_distance, int32_t column,
                    int32_t row);
void SHOW_SEX(int32_t sex, int32_t column, int32_t row);
void SHOW_TRACK_CONDITION(int32_t condition, int32_t column, int32_t row);
void SHOW_AGE_GROUP(int32_t age_group, int32_t column, int32_t row);
void SHOW_CLASS(int32_t class_code, int32_t column, int32_t row);
void SHOW_DISTANCE(int32_t distance, int32_t column, int32_t row);

// Date as a day number: month, day and year sub-fields. The first complete date accepted
// after RESET_DEFAULT_DATE becomes the reference from which later years are proposed.
void ENTER_DATE(int32_t& key, int32_t& date, int32_t column, int32_t row);
void SHOW_DATE(int32_t date, int32_t column, int32_t row);
void RESET_DEFAULT_DATE();

// Running time in hundredths of a second: minutes, seconds, fifths.
void ENTER_TIME(int32_t& key, int32_t& time, int32_t column, int32_t row);
void SHOW_TIME(int32_t time, int32_t column, int32_t row);

// Beaten margin in hundredths of a length: a margin ("No", "Hd", "Nk" or whole lengths), then
// quarters.
void ENTER_LENGTHS(int32_t& key, int32_t& lengths, int32_t column, int32_t row);
void SHOW_LENGTHS(int32_t lengths, int32_t column, int32_t row);

}  // namespace dorb::fields
