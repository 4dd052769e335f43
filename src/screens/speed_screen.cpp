// Winning time and speed index of every paceline of an entry.

#include "card/race_card.h"
#include "console/key_codes.h"
#include "console/screen_output.h"
#include "fields/field_editors.h"
#include "screens/entry_slot.h"
#include "screens/field_values.h"
#include "screens/paceline_grid.h"
#include "screens/screens.h"

namespace dorb::screens {

namespace {

using card::FieldId;
using card::RACE_CARD;
using console::PUTSCREEN;

// Numbered from 1 to match CURRENT_COLUMN; the last value, 2, also serves as the column count in
// SPEED_SHAPE.
enum Column { TIME = 1, SPEED_INDEX };

// Both columns are filled top-down, one after the other.
constexpr GridShape SPEED_SHAPE{.columns = SPEED_INDEX,
                                .box_left = 17,
                                .box_right = 62,
                                .date_column = 23,
                                .row_walk_column = 0};
// First column inside the brackets: the frame opens at 37, the time has 38 to 43 and the closing
// bracket stands at 44.
constexpr int32_t TIME_COLUMN = 38;
// Likewise the index has columns 52 to 54, the width of 3 given to SHOW_VALUE and enter_value.
constexpr int32_t INDEX_COLUMN = 52;

class SpeedScreen final : public PacelineGrid {
  public:
    SpeedScreen(fields::HelpText& help, int32_t entry) : PacelineGrid(help, entry, SPEED_SHAPE) {}

  private:
    void draw_headers(int32_t row) override {
        PUTSCREEN(39, row, "Time");
        PUTSCREEN(52, row, "SI");
    }

    void draw_frames(int32_t row) override {
        PUTSCREEN(TIME_COLUMN - 1, row, "[      ]");
        PUTSCREEN(INDEX_COLUMN - 1, row, "[   ]");
    }

    // Paints a single cell, so that the full display and the refresh after an edit share one
    // format.
    void show(int32_t k, int32_t column) {
        if (column == TIME) {
            fields::SHOW_TIME(RACE_CARD.PL_TIME(ENTRY, k), TIME_COLUMN, screen_row(k));
        } else {
            fields::SHOW_VALUE(RACE_CARD.PL_SPEED_INDEX(ENTRY, k), 3, INDEX_COLUMN, screen_row(k));
        }
    }

    void show_values() override {
        for (int32_t k = 1; k <= N; ++k) {
            show(k, TIME);
            show(k, SPEED_INDEX);
        }
    }

    void clear_values() override {
        // Runs to PACELINES rather than N, so rows that are not on the screen lose their values as
        // well.
        for (int32_t k = 1; k <= card::PACELINES; ++k) {
            RACE_CARD.PL_TIME(ENTRY, k) = card::MISSING;
            RACE_CARD.PL_SPEED_INDEX(ENTRY, k) = card::MISSING;
        }
    }

    Field field() const override {
        // The prompt is 40 characters long, so from column 20 it ends at 59. That non-zero
        // clear_to makes the cycle erase it after the edit instead of rewriting it as a label.
        return {.prompt = {"...Enter Winning Time and Speed Index...", 20, prompt_row(), 59},
                .help_topic = CURRENT_COLUMN == TIME ? "TIME" : "SPEED INDEX"};
    }

    void enter(fields::EditExit& KEY) override {
        // On this grid CURRENT_FIELD is the paceline's row and CURRENT_COLUMN picks the value
        // within it.
        const int32_t k = CURRENT_FIELD;
        if (CURRENT_COLUMN == TIME) {
            fields::ENTER_TIME(KEY, RACE_CARD.PL_TIME(ENTRY, k), TIME_COLUMN, screen_row(k));
        } else {
            enter_value(KEY, RACE_CARD.PL_SPEED_INDEX(ENTRY, k), FieldId::PL_SPEED_INDEX,
                        {.width = 3, .column = INDEX_COLUMN, .row = screen_row(k)});
        }
    }

    void show_field() override { show(CURRENT_FIELD, CURRENT_COLUMN); }
};

}  // namespace

void SPEED_SCREEN(fields::EditExit& KEY, fields::HelpText& help, int32_t ENTRY) {
    // Checked before the screen is built, because the entry number indexes the card. A number that
    // fails the check draws nothing and looks to the caller like going back.
    if (!is_entry_slot(ENTRY)) {
        KEY = fields::EditExit::ESCAPE;
        return;
    }
    SpeedScreen screen(help, ENTRY);
    screen.run(KEY);
}

}  // namespace dorb::screens
