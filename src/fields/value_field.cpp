/*
 * Edits an integer within a range, looping over show, check, edit and key handling. An ending key
 * only sets done; the next pass shows the value and checks it before the function returns, so a
 * refused number reopens the field. -1 stands for empty and passes the check.
 */
#include <algorithm>

#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/field_editors.h"

namespace dorb::fields {

void ENTER_VALUE(EditExit& key, int32_t& value, const ValueField& field) {
    const int32_t field_width = std::clamp(field.width, 1, card::VALUE_MAX_WIDTH);
    const int32_t column = field.column;
    const int32_t row = field.row;
    auto out_of_range = [&] {
        return value != -1 && (value < field.minimum || value > field.maximum);
    };
    // Last value that passed the check, kept for leaving with Escape or Help.
    int32_t previous = -1;
    bool done = false;
    for (;;) {
        SHOW_VALUE(value, field_width, column, row);
        if (out_of_range()) {
            // The refused number stays in the field for the user to correct.
            DISPLAY_ERROR(message::ILLEGAL_ENTRY);
            // Cancels the ending that the last key asked for.
            done = false;
        } else {
            previous = value;
        }
        if (done) return;
        ENTER_INTEGER_VALUE(key, -1, value, field_width, column, row, field.exit_keys);
        CLEAR_ERROR();
        switch (key) {
            case EditExit::ESCAPE:
            case EditExit::HELP:
                // Drops a refused number: with maximum 12, if 5 was accepted and 15 refused,
                // leaving while it is still 15 gives back 5.
                if (out_of_range()) value = previous;
                return;
            case EditExit::CLEAR:
                if (value == -1) {
                    done = true;
                } else {
                    // The first clear empties the field and a second one ends the edit.
                    value = -1;
                }
                break;
            case EditExit::NEXT_VALUE:
            case EditExit::PREVIOUS_VALUE:
                ADJACENT_VALUE(value, field.default_value, field.step, field.maximum, field.minimum,
                               key == EditExit::NEXT_VALUE ? 0 : 1);
                break;
            default:
                done = true;
                break;
        }
    }
}

void SHOW_VALUE(int32_t value, int32_t width, int32_t column, int32_t row) {
    // Nothing is drawn for a width below 1, whereas ENTER_VALUE raises such a width to 1.
    if (width <= 0) return;
    const auto w = static_cast<std::size_t>(std::min(width, card::VALUE_MAX_WIDTH));
    util::Text<card::VALUE_MAX_WIDTH> form;
    card::LABEL_VALUE(form.sub(1, w), static_cast<int32_t>(w), value);
    console::PUTSCREEN(column, row, form.sub(1, w));
}

}  // namespace dorb::fields
