/*
 * Draws or blanks the "Insert" label on the screen without disturbing the cursor or the colours in
 * use. The insert mode itself is only read here; insert_label_shown records separately whether the
 * label is on the screen.
 */
#include "card/race_card.h"
#include "console/colour.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/saved_colours.h"

namespace dorb::fields {

namespace {

constexpr int32_t LABEL_COLUMN = 73;

}  // namespace

void INSERT_MODE_LABEL(bool on) {
    // Clearing a label that is not shown is skipped, but a shown label is drawn again on request.
    if (!on && !card::SCREEN_LAYOUT.insert_label_shown) return;
    console::SAVE_CURSOR();
    const SavedColours saved;
    const int32_t row = card::SCREEN_LAYOUT.INSERT_LABEL_ROW;
    if (on) {
        // Black on white, not bold.
        console::COLOR(console::attribute::BOLD_OFF, console::colour::WHITE,
                       console::colour::BLACK);
        console::PUTSCREEN(LABEL_COLUMN, row, "Insert");
    } else {
        console::RESTORE_SYSTEM_COLOR();
        // Six blanks cover the six letters of "Insert".
        console::PUTSCREEN(LABEL_COLUMN, row, "      ");
    }
    card::SCREEN_LAYOUT.insert_label_shown = on;
    saved.restore();
    console::RESTORE_CURSOR();
}

void DISPLAY_INSERT_MODE() {
    INSERT_MODE_LABEL(card::SCREEN_LAYOUT.INSERT_MODE);
}

void CLEAR_INSERT_MODE() {
    INSERT_MODE_LABEL(false);
}

}  // namespace dorb::fields
