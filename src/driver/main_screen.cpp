/*
 * Draws the frame around the data-entry screens and asks yes-or-no questions in a box on top of
 * it. MAIN_SCREEN sets up the layout and colours on a frame's first use; on each call it clears
 * the work area and redraws the title row and the two lines. Row positions come from the shared
 * SCREEN_LAYOUT, and TEXT_LINE is shared scratch space for the title row. ESCAPE asks through
 * ask_yes_or_no, which leaves the keys to read_yes_or_no.
 */
#include "driver/main_screen.h"

#include "card/labels.h"
#include "card/race_card.h"
#include "console/colour.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/saved_colours.h"
#include "util/text_utils.h"

namespace dorb::driver {
namespace {

using card::SCREEN_LAYOUT;
using card::TEXT_LINE;

// With a date shown, the title row keeps only the banner's first word, the product name.
static_assert(PROGRAM_BANNER.size() <= 80 && PROGRAM_BANNER.find(' ') != PROGRAM_BANNER.npos);

void set_up_frame() {
    SCREEN_LAYOUT.HEADER_ROW = 1;
    SCREEN_LAYOUT.STATUS_ROW = 24;
    SCREEN_LAYOUT.ESCAPE_ROW = 12;
    SCREEN_LAYOUT.PROMPT_ROW = 0;
    SCREEN_LAYOUT.WORK_TOP_ROW = 4;
    // A bottom row above the top row means no work area yet, so MAIN_SCREEN skips its erasing
    // until a later change to the layout.
    SCREEN_LAYOUT.WORK_BOTTOM_ROW = 0;
    SCREEN_LAYOUT.INSERT_LABEL_ROW = 22;
    SCREEN_LAYOUT.INSERT_MODE = false;
    console::CLS(0, 0, 0, 0, console::erase::SCREEN);
    console::SET_DEFAULT_COLOR(1, 4, 7);
    console::RESTORE_SYSTEM_COLOR();
}

// "Race" and the number right-aligned in three places; 0 when there is none.
void format_race(util::TextRef text, int32_t race_number) {
    text.assign("Race");
    // Race 7 gives "Race  7" and race 12 gives "Race 12", so the text is seven characters long
    // either way.
    util::CVTINT(text.sub(5, 7), 1, 3, race_number == card::MISSING ? 0 : race_number);
}

}  // namespace

void MAIN_SCREEN(Frame& frame, util::TextView title, int32_t race_number, int32_t date) {
    console::RESTORE_SYSTEM_COLOR();
    if (!frame.ready) set_up_frame();
    if (SCREEN_LAYOUT.WORK_BOTTOM_ROW >= SCREEN_LAYOUT.WORK_TOP_ROW) {
        console::CLS(80, SCREEN_LAYOUT.WORK_BOTTOM_ROW, 1, SCREEN_LAYOUT.WORK_TOP_ROW,
                     console::erase::RECTANGLE);
    }
    const int32_t header = SCREEN_LAYOUT.HEADER_ROW;
    console::CLS(0, 0, 1, header, console::erase::LINE);

    // The banner and the date and race texts below lie in the same TEXT_LINE, so the banner must
    // be on the screen before those are filled. The title must not be a view of TEXT_LINE either.
    util::TextRef banner = TEXT_LINE.sub(1, 80);
    banner.assign(PROGRAM_BANNER);
    const int32_t banner_length = util::STRLEN(banner);

    if (date == card::MISSING) {
        console::PUTSCREEN(1, header, banner.sub(1, banner_length));
    } else {
        // The index of the blank, counted from 0, is also the word's length: for four letters it
        // is 4, the blank becomes a colon and five characters are shown.
        const int32_t first_word = static_cast<int32_t>(PROGRAM_BANNER.find(' '));
        banner[first_word] = ':';
        console::PUTSCREEN(1, header, banner.sub(1, first_word + 1));
        const int32_t title_length = util::STRLEN(title);

        util::TextRef date_text = TEXT_LINE.sub(1, 10);
        util::TextRef race_text = TEXT_LINE.sub(11, 20);
        card::LABEL_DATE(date_text, date);  // " 7/04/93"
        format_race(race_text, race_number);
        const int32_t date_length = util::STRLEN(date_text);
        const int32_t race_length = util::STRLEN(race_text);

        // Spread the free columns evenly so that the race text ends in column 79.
        const int32_t free = 78 - race_length - first_word - title_length - date_length;
        // With a first word of 4, a title of 20, a date of 8 and a race text of 7, free is 39 and
        // gap 13: the title starts in column 19, the date in 52 and the race in 73, ending in 79.
        // Any remainder widens the first gap.
        const int32_t gap = free / 3;
        int32_t column = free % 3 + gap + first_word + 2;
        if (title_length > 0) {
            console::PUTSCREEN(column, header, title);
            column += title_length + gap;
        }
        console::PUTSCREEN(column, header, date_text.sub(1, date_length));
        column += date_length + gap;
        if (race_number != card::MISSING) {
            console::PUTSCREEN(column, header, race_text.sub(1, race_length));
        }
    }

    console::DRAWLINE(79, header + 1, 1, header + 1);
    console::DRAWLINE(79, SCREEN_LAYOUT.STATUS_ROW - 1, 1, SCREEN_LAYOUT.STATUS_ROW - 1);
    if (!frame.ready) {
        fields::DISPLAY_VERIFY_SCREEN();
        frame.ready = true;
    }
}

void ESCAPE(int32_t& answer) {
    ask_yes_or_no("Do you wish to exit program...?  Y(es) or N(o)", answer);
}

void ask_yes_or_no(util::TextView question, int32_t& answer) {
    const fields::SavedColours saved;

    const int32_t row = SCREEN_LAYOUT.ESCAPE_ROW;
    // The shadow goes first, two columns right of the box and one row below it. With row 12 the
    // box covers columns 15 to 64, rows 10 to 14, and leaves columns 65 and 66 and row 15 of the
    // shadow showing.
    console::COLOR(0, 0, 0);
    console::CLS(66, row + 3, 17, row - 1, console::erase::RECTANGLE);
    console::COLOR(11, 7, 0);
    console::CLS(64, row + 2, 15, row - 2, console::erase::RECTANGLE);
    console::DRAWBOX(64, row + 2, 15, row - 2);
    // Columns 17 to 63 lie inside the box, so a question may have at most 47 characters.
    console::PUTSCREEN(17, row, question);

    answer = read_yes_or_no();

    console::RESTORE_SYSTEM_COLOR();
    // Erases box and shadow together in the system colours. What they covered stays blank, so the
    // caller has to draw it again if it is still needed.
    console::CLS(66, row + 3, 15, row - 2, console::erase::RECTANGLE);
    saved.restore();
}

// Enter counts as no; other keys, Escape included, are ignored and the wait goes on.
int32_t read_yes_or_no() {
    for (;;) {
        using console::character_key;
        const console::Key key = console::INKEY(false);
        if (key == character_key('Y') || key == character_key('y')) return 1;
        if (key == character_key('N') || key == character_key('n') || key == console::Key::ENTER)
            return 0;
    }
}

}  // namespace dorb::driver
