/*
 * Draws the OK/Cancel prompt on the status row and lets the user choose by moving an x between two
 * boxes. The ok_cancel_shown flag records whether the prompt is on the row, which error messages
 * also use, so it is redrawn only when needed. The drawing functions put back the colours they
 * found.
 */
#include <algorithm>

#include "card/race_card.h"
#include "console/colour.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/saved_colours.h"

namespace dorb::fields {

namespace {

constexpr int32_t OK_LABEL_COLUMN = 26;
constexpr int32_t CANCEL_LABEL_COLUMN = 45;
// The box columns are the gaps between the brackets and must move with the labels: "OK [ ]" from
// column 26 has its gap at 30, and "Cancel [ ]" from 45 has its gap at 53.
constexpr int32_t OK_BOX_COLUMN = 30;
constexpr int32_t CANCEL_BOX_COLUMN = 53;

void erase_status_row() {
    console::CLS(0, 0, 1, card::SCREEN_LAYOUT.STATUS_ROW, console::erase::LINE);
}

}  // namespace

void DISPLAY_VERIFY_SCREEN() {
    const SavedColours saved;
    console::RESTORE_SYSTEM_COLOR();
    erase_status_row();
    console::PUTSCREEN(OK_LABEL_COLUMN, card::SCREEN_LAYOUT.STATUS_ROW, "OK [ ]");
    console::PUTSCREEN(CANCEL_LABEL_COLUMN, card::SCREEN_LAYOUT.STATUS_ROW, "Cancel [ ]");
    card::SCREEN_LAYOUT.ok_cancel_shown = true;
    saved.restore();
}

void CLEAR_VERIFY_SCREEN() {
    const SavedColours saved;
    console::RESTORE_SYSTEM_COLOR();
    erase_status_row();
    card::SCREEN_LAYOUT.ok_cancel_shown = false;
    saved.restore();
}

void VERIFY_SCREEN(EditExit& exit, std::span<const console::Key> exit_keys) {
    const SavedColours saved;
    console::RESTORE_SYSTEM_COLOR();
    if (!card::SCREEN_LAYOUT.ok_cancel_shown) DISPLAY_VERIFY_SCREEN();
    // Set after the prompt is drawn, so that only the x is red and not the labels.
    console::COLOR(console::attribute::BOLD_ON, console::colour::NO_CHANGE, console::colour::RED);
    ENTER_VERIFICATION(exit, CANCEL_BOX_COLUMN, OK_BOX_COLUMN, card::SCREEN_LAYOUT.STATUS_ROW,
                       exit_keys);
    saved.restore();
}

void ENTER_VERIFICATION(EditExit& exit, int32_t cancel_column, int32_t ok_column, int32_t row,
                        std::span<const console::Key> exit_keys) {
    using console::Key;
    // Every call starts on OK, so Enter alone accepts.
    bool ok_chosen = true;
    for (;;) {
        const int32_t box = ok_chosen ? ok_column : cancel_column;
        console::PUTSCREEN(box, row, "x");
        console::CURSOR(box, row);
        const Key k = console::INKEY(false);
        // Looked up first, so a key in exit_keys leaves even if it would otherwise move the x or
        // confirm.
        const bool leaves = std::ranges::find(exit_keys, k) != exit_keys.end();
        const bool handled = leaves || k == Key::ENTER || k == Key::ESCAPE || k == Key::ALT_C ||
                             k == Key::UP || k == Key::TAB || k == Key::RIGHT ||
                             k == Key::SHIFT_TAB || k == Key::LEFT;
        // Other keys are ignored and the x stays where it is.
        if (!handled) continue;
        console::PUTSCREEN(box, row, " ");
        if (leaves) {
            exit = exit_by_key(k);
            return;
        }
        if (k == Key::ENTER) {
            // Enter on Cancel reports the same exit as ESCAPE.
            exit = ok_chosen ? EditExit::ACCEPTED : EditExit::ESCAPE;
            return;
        }
        if (k == Key::ESCAPE || k == Key::ALT_C || k == Key::UP) {
            exit = exit_by_key(k);
            return;
        }
        // Direction decides, not a toggle: Tab or Right goes to Cancel and stays there if
        // repeated, while Shift-Tab or Left goes to OK.
        ok_chosen = k == Key::SHIFT_TAB || k == Key::LEFT;
    }
}

}  // namespace dorb::fields
