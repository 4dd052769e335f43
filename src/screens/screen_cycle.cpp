/*
 * Drives a data-entry screen as a loop of passes around the hooks that a derived screen supplies.
 * A pass redraws if needed, has choose look at the cursor, then edits one field or runs the
 * completion checks and the verification. KEY links the passes: the exit of one edit or
 * verification tells the next pass whether to clear the values or step back. The cursor and
 * SCREEN_DRAWN are the other state kept between passes.
 */
#include "screens/screen_cycle.h"

#include <algorithm>

#include "card/race_card.h"
#include "console/colour.h"
#include "console/key_codes.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/help.h"
#include "screens/screen_style.h"

namespace dorb::screens {

using namespace console;
using card::SCREEN_LAYOUT;

namespace {

void erase_line_part(int32_t from, int32_t to, int32_t row) {
    CLS(to, row, from, row, erase::TO_RIGHT);
}

void end_prompt(const Prompt& prompt) {
    if (prompt.clear_to == 0) {
        PUTSCREEN(prompt.column, prompt.row, prompt.text);
    } else {
        erase_line_part(prompt.column, prompt.clear_to, prompt.row);
    }
}

}  // namespace

void ScreenCycle::run(fields::EditExit& KEY) {
    for (;;) {
        // Taken before draw because the flag is set only once the values are shown too; a redraw
        // needs both.
        const bool redraw = !SCREEN_DRAWN;
        if (redraw) draw();
        // KEY still holds the exit of the previous pass. Resetting the cursor here overrides the
        // move that NEXT_FIELD made after that edit.
        if (KEY == fields::EditExit::CLEAR) {
            clear_values();
            CURRENT_FIELD = 1;
            CURRENT_COLUMN = 1;
        }
        if (redraw || KEY == fields::EditExit::CLEAR) {
            show_values();
            SCREEN_DRAWN = true;
        }
        switch (choose(KEY)) {
            case Step::next_pass:
                break;
            case Step::edit:
                if (edit_field(KEY)) return;
                break;
            case Step::complete:
                if (complete(KEY)) return;
                break;
        }
    }
}

Step ScreenCycle::choose(fields::EditExit KEY) {
    if (CURRENT_FIELD <= field_count()) return Step::edit;
    // Up from past the last field: with two fields the cursor goes from 3 to 2, and the next pass
    // edits field 2.
    if (KEY == fields::EditExit::ABOVE) {
        CURRENT_FIELD = field_count();
        return Step::next_pass;
    }
    return Step::complete;
}

void open_screen_box(const Box& b) {
    // Whatever the previous screen or the help viewer left in the work area goes first.
    if (SCREEN_LAYOUT.WORK_BOTTOM_ROW >= SCREEN_LAYOUT.WORK_TOP_ROW) {
        RESTORE_SYSTEM_COLOR();
        CLS(SCREEN_COLUMNS, SCREEN_LAYOUT.WORK_BOTTOM_ROW, 1, SCREEN_LAYOUT.WORK_TOP_ROW,
            erase::RECTANGLE);
    }
    // The frame colour keeps the background, so the box is always cleared on the default one.
    RESTORE_DEFAULT_COLOR();
    frame_colour();
    CLS(b.right, b.bottom, b.left, b.top, erase::RECTANGLE);
    DRAWBOX(b.right, b.bottom, b.left, b.top);
    // The next call clears the work area down to this row, so it must match the box just drawn.
    SCREEN_LAYOUT.WORK_BOTTOM_ROW = b.bottom;
    RESTORE_DEFAULT_COLOR();
}

void ScreenCycle::draw() {
    open_screen_box(box());
    draw_labels();
}

bool ScreenCycle::is_exit_key(fields::EditExit KEY) const {
    // Compares exits, not keys: each exit key is first translated by exit_by_key. With no exit
    // keys the result is false.
    return std::ranges::any_of(exit_keys(),
                               [KEY](console::Key key) { return fields::exit_by_key(key) == KEY; });
}

bool ScreenCycle::edit_field(fields::EditExit& KEY) {
    const Field f = field();
    show_prompt_highlighted(f.prompt.column, f.prompt.row, f.prompt.text);
    const bool hinted = f.hint.text.size() > 0;
    if (hinted) {
        RESTORE_DEFAULT_COLOR();
        PUTSCREEN(f.hint.column, f.hint.row, f.hint.text);
    }
    input_colour();
    enter(KEY);
    if (KEY == fields::EditExit::ESCAPE || is_exit_key(KEY)) {
        RESTORE_SYSTEM_COLOR();
        return true;
    }
    if (KEY == fields::EditExit::HELP) {
        fields::HELP(HELP_TEXT, f.help_topic);
        // The cursor has not moved, so the next pass repaints the whole screen and edits the same
        // field again.
        SCREEN_DRAWN = false;
        return false;
    }
    RESTORE_SYSTEM_COLOR();
    fields::CLEAR_ERROR();
    RESTORE_DEFAULT_COLOR();
    show_field();
    end_prompt(f.prompt);
    if (hinted && !f.hint.stays) {
        // The last column is inclusive: a hint of 5 characters at column 20 ends at 24.
        const auto last = f.hint.column + static_cast<int32_t>(f.hint.text.size()) - 1;
        erase_line_part(f.hint.column, last, f.hint.row);
    }
    // Runs before the cursor moves, so the hook still sees the edited field, and a KEY it changes
    // steers the navigation below.
    after_edit(KEY);
    int32_t& advance = f.enter_moves_across ? CURRENT_COLUMN : CURRENT_FIELD;
    fields::NEXT_FIELD(COLUMN_COUNT, CURRENT_COLUMN, CURRENT_FIELD, advance, KEY);
    return false;
}

bool ScreenCycle::complete(fields::EditExit& KEY) {
    if (find_missing()) {
        fields::DISPLAY_ERROR(fields::message::INPUT_REQUIRED);
        // If the cursor is still past the last field, ABOVE makes the default choose step back to
        // a field instead of coming straight here again.
        KEY = fields::EditExit::ABOVE;
        return false;
    }
    const util::TextView fault = find_fault();
    if (fault.size() > 0) {
        fields::DISPLAY_ERROR(fault);
        KEY = fields::EditExit::ABOVE;
        return false;
    }
    before_verification();
    fields::VERIFY_SCREEN(KEY, exit_keys());
    // Up and Alt-C from the verification are handled by the next pass.
    if (KEY != fields::EditExit::ACCEPTED && KEY != fields::EditExit::ESCAPE && !is_exit_key(KEY))
        return false;
    // Leaving by Escape or an exit key skips this hook.
    if (KEY == fields::EditExit::ACCEPTED) accepted();
    RESTORE_SYSTEM_COLOR();
    return true;
}

}  // namespace dorb::screens
