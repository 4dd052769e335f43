#pragma once
// The editors of the race card's numbers, held to what the race file's table makes legal for the
// field, so that a value keyed is one an import or a chart could give and every file can keep.

#include <cstdint>

#include "card/race_file_schema.h"
#include "fields/field_editors.h"

namespace dorb::screens {

// A whole number of the field, within its legal range; the placement, step, default and exit
// codes as given (their minimum and maximum are the table's).
void enter_value(fields::EditExit& key, int32_t& value, card::schema::FieldId id,
                 fields::ValueField field);

// Hundredths of the field (money or odds), shown as dollars and cents.
void enter_hundredths(fields::EditExit& key, int32_t& value, card::schema::FieldId id,
                      int32_t width, int32_t column, int32_t row);

}  // namespace dorb::screens
