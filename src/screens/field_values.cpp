#include "screens/field_values.h"

#include "fields/field_editors.h"

namespace dorb::screens {

void enter_value(int32_t& key, int32_t& value, card::schema::FieldId id, int32_t default_value,
                 int32_t step, int32_t width, int32_t column, int32_t row) {
    const card::schema::Range legal = card::schema::legal_of(id);
    fields::ENTER_VALUE(key, value, true, default_value, step, legal.highest, legal.lowest, width,
                        column, row);
}

void enter_hundredths(int32_t& key, int32_t& value, card::schema::FieldId id, int32_t width,
                      int32_t column, int32_t row) {
    const card::schema::Range legal = card::schema::legal_of(id);
    // The money editor holds 0 and up: none of the fields it edits starts above 0.
    fields::ENTER_MONEY(key, value, legal.highest, width, column, row);
}

}  // namespace dorb::screens
