/*
 * Edits a name in a loop: draw it, let the user type, then act on the key that ended the edit.
 * Keys that change the name loop back for another edit, while the others end the field.
 */
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/field_editors.h"

namespace dorb::fields {

void ENTER_NAME(int32_t& key, util::TextRef name, util::TextView default_name, int32_t column,
                int32_t row) {
    bool done = false;
    for (;;) {
        SHOW_NAME(name, column, row);
        // Tested after the drawing, so the final text is on screen before returning.
        if (done) return;
        ENTER_TEXT_STRING(key, name, static_cast<int32_t>(name.size()), column, row);
        switch (key) {
            case console::key::ESCAPE:
            case console::key::HELP:
                return;
            case console::key::ALT_C:
                // The first press empties the name and stays; a press on a blank name leaves the
                // field.
                if (util::is_blank(name)) {
                    done = true;
                } else {
                    name.fill();
                }
                break;
            case console::key::PLUS:
            case console::key::MINUS:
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
