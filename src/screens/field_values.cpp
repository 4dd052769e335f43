#include "screens/field_values.h"

namespace dorb::screens {

void enter_value(fields::EditExit& key, int32_t& value, card::schema::FieldId id,
                 fields::ValueField field) {
    const card::schema::Range legal = card::schema::legal_of(id);
    field.minimum = legal.lowest;
    field.maximum = legal.highest;
    fields::ENTER_VALUE(key, value, field);
}

void enter_hundredths(fields::EditExit& key, int32_t& value, card::schema::FieldId id,
                      int32_t width, int32_t column, int32_t row) {
    const card::schema::Range legal = card::schema::legal_of(id);
    // The money editor holds 0 and up: none of the fields it edits starts above 0.
    fields::enter_money(key, value, legal.highest, width, column, row);
}

}  // namespace dorb::screens
