/*
 * Puts a centred bold yellow message on the status row and later swaps it for the OK/Cancel
 * prompt. The message_shown flag links the two steps, so clearing costs nothing when no message is
 * up.
 */
#include <algorithm>

#include "card/race_card.h"
#include "console/colour.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/saved_colours.h"
#include "util/text_utils.h"

namespace dorb::fields {

void DISPLAY_ERROR(util::TextView message) {
    if (card::SCREEN_LAYOUT.error_bell) console::RINGBELL();
    const int32_t length = std::min(util::STRLEN(message), console::SCREEN_COLUMNS);
    // The bell has already rung here, so an empty message still beeps but leaves the row alone.
    if (length == 0) return;
    console::SAVE_CURSOR();
    const SavedColours saved;
    CLEAR_VERIFY_SCREEN();
    console::RESTORE_SYSTEM_COLOR();
    console::COLOR(console::attribute::BOLD_ON, console::colour::NO_CHANGE,
                   console::colour::YELLOW);
    // Centres the text: length 13 gives 66 / 2 + 1 = column 34.
    console::PUTSCREEN((79 - length) / 2 + 1, card::SCREEN_LAYOUT.STATUS_ROW,
                       message.sub(1, static_cast<std::size_t>(length)));
    card::SCREEN_LAYOUT.message_shown = true;
    saved.restore();
    console::RESTORE_CURSOR();
}

void CLEAR_ERROR() {
    if (!card::SCREEN_LAYOUT.message_shown) return;
    console::SAVE_CURSOR();
    DISPLAY_VERIFY_SCREEN();
    console::RESTORE_CURSOR();
    card::SCREEN_LAYOUT.message_shown = false;
}

void DISABLE_ERROR_BELL() {
    card::SCREEN_LAYOUT.error_bell = false;
}

void ENABLE_ERROR_BELL() {
    card::SCREEN_LAYOUT.error_bell = true;
}

}  // namespace dorb::fields
