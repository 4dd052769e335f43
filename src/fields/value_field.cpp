/*
 * Edits a whole number, with -1 standing for empty. Each turn of the loop draws the value, checks
 * its range, and either returns or starts another edit; the key that ended the edit decides
 * whether to clear, step, finish or abandon.
 */
#include <algorithm>

#include "console/key_codes.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/field_editors.h"

namespace dorb::fields {

void ENTER_VALUE(int32_t& key, int32_t& value, bool /*unused*/, int32_t default_value, int32_t step,
                 int32_t maximum, int32_t minimum, int32_t width, int32_t column, int32_t row) {
    const int32_t field_width = std::clamp(width, 1, card::VALUE_MAX_WIDTH);
    auto out_of_range = [&] { return value != -1 && (value < minimum || value > maximum); };
    // The last acceptable value, or -1 if there has been none yet, for falling back on when the
    // user abandons a refused number.
    int32_t previous = -1;
    bool done = false;
    for (;;) {
        SHOW_VALUE(value, field_width, column, row);
        if (out_of_range()) {
            // The refused number stays in the field for the user to correct.
            DISPLAY_ERROR(message::ILLEGAL_ENTRY);
            // Cancels a finish requested by the last key, so an out-of-range number cannot be
            // accepted.
            done = false;
        } else {
            previous = value;
        }
        if (done) return;
        ENTER_INTEGER_VALUE(key, -1, value, field_width, column, row);
        CLEAR_ERROR();
        switch (key) {
            case console::key::ESCAPE:
            case console::key::HELP:
                // These keys return without passing the check at the top of the loop, so it is
                // made here.
                if (out_of_range()) value = previous;
                return;
            case console::key::ALT_C:
                if (value == -1) {
                    done = true;
                } else {
                    value = -1;
                }
                break;
            case console::key::PLUS:
            case console::key::MINUS:
                // The difference is 0 for PLUS, which steps up; MINUS gives another number and
                // steps down.
                ADJACENT_VALUE(value, default_value, step, maximum, minimum,
                               key - console::key::PLUS);
                break;
            default:
                done = true;
                break;
        }
    }
}

void SHOW_VALUE(int32_t value, int32_t width, int32_t column, int32_t row) {
    if (width <= 0) return;
    const auto w = static_cast<std::size_t>(std::min(width, card::VALUE_MAX_WIDTH));
    util::Text<card::VALUE_MAX_WIDTH> form;
    card::LABEL_VALUE(form.sub(1, w), static_cast<int32_t>(w), value);
    console::PUTSCREEN(column, row, form.sub(1, w));
}

}  // namespace dorb::fields
