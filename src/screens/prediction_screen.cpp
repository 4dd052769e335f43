#include "screens/prediction_screen.h"

#include <array>
#include <span>

#include "card/race_card.h"
#include "console/colour.h"
#include "console/key_codes.h"
#include "console/keyboard.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/help.h"
#include "screens/listing_page.h"
#include "screens/odds_page.h"
#include "util/text_utils.h"

namespace dorb::screens {

namespace {

using card::SCREEN_LAYOUT;
using console::COLOR;
using console::PUTSCREEN;
using predict::Line;
using predict::Prediction;

using namespace listing_page;

// Either help key at a pause explains the columns; Enter goes on. The last page also opens the
// odds page.
constexpr std::array<console::Key, 2> HELP_KEYS = {console::Key::HELP, console::Key::F1};
constexpr char HELP_TOPIC[] = "PREDICTION";
constexpr std::array<console::Key, 4> LAST_PAGE_KEYS = {HELP_KEYS[0], HELP_KEYS[1],
                                                        ODDS_PAGE_KEYS[0], ODDS_PAGE_KEYS[1]};

void draw_titles(const Prediction& prediction) {
    COLOR(BOLD, SAME, console::colour::YELLOW);
    PUTSCREEN(25, TITLE_ROW, "...Predicted Order of Finish...");
    COLOR(BOLD, SAME, console::colour::WHITE);
    PUTSCREEN(31, HEADING_ROW, prediction.heading.sub(31, 74));
    SCREEN_LAYOUT.WORK_BOTTOM_ROW = HEADING_ROW + 1;
}

// Entry number and name in cyan and white, the values in cyan.
void draw_line(const Line& line, int32_t row) {
    COLOR(BOLD, SAME, console::colour::CYAN);
    PUTSCREEN(1, row, line.sub(1, 8));
    COLOR(BOLD, SAME, console::colour::WHITE);
    PUTSCREEN(0, 0, line.sub(9, 29));
    COLOR(BOLD, SAME, console::colour::CYAN);
    PUTSCREEN(0, 0, line.sub(30, util::STRLEN(line)));
}

// The list, twelve lines a page, each page ending in a pause at which help can be asked for.
class PredictionPages {
  public:
    PredictionPages(fields::HelpText& help, const Prediction& prediction)
        : HELP_TEXT(help), PREDICTION(prediction) {}

    void show() {
        draw_titles(PREDICTION);
        for (; SHOWN < PREDICTION.listing_count; ++SHOWN)
            draw_line(PREDICTION.listing[SHOWN], next_list_row());
        pause(LAST_PAGE_KEYS);
    }

  private:
    // The next row of the list; a full page waits for Enter and is cleared first.
    int32_t next_list_row() {
        if (SCREEN_LAYOUT.WORK_BOTTOM_ROW >= LAST_LIST_ROW) {
            pause();
            console::CLS(console::SCREEN_COLUMNS, SCREEN_LAYOUT.WORK_BOTTOM_ROW, 1, FIRST_LIST_ROW,
                         console::erase::RECTANGLE);
            SCREEN_LAYOUT.WORK_BOTTOM_ROW = FIRST_LIST_ROW - 1;
            PAGE_FIRST = SHOWN;
        }
        return ++SCREEN_LAYOUT.WORK_BOTTOM_ROW;
    }

    void pause(std::span<const console::Key> keys = HELP_KEYS) {
        for (;;) {
            COLOR(BOLD, SAME, console::colour::YELLOW);
            const console::Key key = console::pause_or(keys);
            if (key == console::Key::ENTER) return;
            show_aside(key);
        }
    }

    // The help viewer and the odds page leave the work area blank: the page comes back as it
    // was.
    void show_aside(console::Key key) {
        const int32_t bottom = SCREEN_LAYOUT.WORK_BOTTOM_ROW;
        if (screens::opens_odds_page(key)) {
            screens::odds_page(HELP_TEXT, PREDICTION);
        } else {
            fields::HELP(HELP_TEXT, HELP_TOPIC);
        }
        draw_titles(PREDICTION);
        for (int32_t i = PAGE_FIRST; i < SHOWN; ++i)
            draw_line(PREDICTION.listing[i], FIRST_LIST_ROW + i - PAGE_FIRST);
        SCREEN_LAYOUT.WORK_BOTTOM_ROW = bottom;
    }

    fields::HelpText& HELP_TEXT;
    const Prediction& PREDICTION;
    int32_t PAGE_FIRST = 0;  // the listing line at the top of the page shown
    int32_t SHOWN = 0;       // the listing lines shown so far
};

}  // namespace

void PREDICTION_SCREEN(fields::HelpText& help, const Prediction& prediction, bool files_written) {
    console::RESTORE_SYSTEM_COLOR();
    if (SCREEN_LAYOUT.WORK_BOTTOM_ROW >= SCREEN_LAYOUT.WORK_TOP_ROW)
        console::CLS(console::SCREEN_COLUMNS, SCREEN_LAYOUT.WORK_BOTTOM_ROW, 1,
                     SCREEN_LAYOUT.WORK_TOP_ROW, console::erase::RECTANGLE);
    fields::CLEAR_VERIFY_SCREEN();
    console::INITIALIZE_PAUSE_MESSAGE(1, SCREEN_LAYOUT.STATUS_ROW);

    PredictionPages(help, prediction).show();

    fields::CLEAR_VERIFY_SCREEN();
    console::INITIALIZE_PAUSE_MESSAGE(0, 0);
    console::RESTORE_SYSTEM_COLOR();
    if (!files_written) fields::DISPLAY_ERROR(fields::message::FILE_WRITE_ERROR);
}

}  // namespace dorb::screens
