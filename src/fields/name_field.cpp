/*
 * Edits a name in place, looping over draw, edit and key handling until a key ends it. Stepping
 * keys copy in the default name, or ring the bell if that is blank.
 */
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/field_editors.h"

namespace dorb::fields {

void ENTER_NAME(EditExit& key, util::TextRef name, util::TextView default_name, int32_t column,
                int32_t row) {
    bool done = false;
    for (;;) {
        SHOW_NAME(name, column, row);
        // Tested after the redraw, so the final name is on screen before returning.
        if (done) return;
        ENTER_TEXT_STRING(key, name, static_cast<int32_t>(name.size()), column, row);
        switch (key) {
            case EditExit::ESCAPE:
            case EditExit::HELP:
                return;
            case EditExit::CLEAR:
                if (util::is_blank(name)) {
                    done = true;
                } else {
                    // The first clear blanks the name and edits again; a clear on a blank name
                    // ends the edit.
                    name.fill();
                }
                break;
            case EditExit::NEXT_VALUE:
            case EditExit::PREVIOUS_VALUE:
                if (util::is_blank(default_name)) {
                    console::RINGBELL();
                } else {
                    name.assign(default_name);
                }
                break;
            default:
                done = true;
                break;
        }
    }
}

void SHOW_NAME(util::TextView name, int32_t column, int32_t row) {
    console::PUTSCREEN(column, row, name);
}

}  // namespace dorb::fields
