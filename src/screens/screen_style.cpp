/*
 * Sets the console colours that screens share and writes highlighted prompts and box titles in
 * them. The two colour setters and the prompt leave their attributes in force, so the caller must
 * restore the defaults; show_box_title does that itself, even for a blank name.
 */
#include "screens/screen_style.h"

#include "console/colour.h"
#include "console/screen_output.h"
#include "util/text_line.h"
#include "util/text_utils.h"

namespace dorb::screens {

using namespace console;

void frame_colour() {
    COLOR(attribute::BOLD_ON, colour::NO_CHANGE, colour::YELLOW);
}

void input_colour() {
    COLOR(attribute::BOLD_OFF, colour::WHITE, colour::BLACK);
}

void show_prompt_highlighted(int32_t column, int32_t row, util::TextView text) {
    COLOR(attribute::BOLD_ON, colour::NO_CHANGE, colour::CYAN);
    BOLD(column, row, text);
}

void show_box_title(int32_t row, util::TextView name) {
    // Names are at most a track name long, so the title always fits on the screen.
    const int32_t n = util::STRLEN(name);
    if (n > 0) {
        util::TextRef line = util::TEXT_LINE.ref();
        line.fill();
        line.sub(2, n + 1).assign(name);
        frame_colour();
        PUTSCREEN((SCREEN_COLUMNS - 1 - n) / 2, row, line.sub(1, n + 2));
    }
    RESTORE_DEFAULT_COLOR();
}

}  // namespace dorb::screens
