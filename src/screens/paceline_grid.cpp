/*
 * Lays out and steers a grid with one row for each paceline, leaving the headers, frames and
 * editing of the fields to derived classes. The constructor limits the row count to the valid
 * range and fixes the row positions from it once. Drawing, the box and the cursor moves all work
 * from those stored positions, so they agree with each other.
 */
#include "screens/paceline_grid.h"

#include <algorithm>

#include "card/race_card.h"
#include "console/key_codes.h"
#include "console/screen_output.h"
#include "fields/field_editors.h"
#include "screens/entry_slot.h"
#include "screens/screen_style.h"

namespace dorb::screens {

GridLayout grid_layout(int32_t pacelines) {
    GridLayout layout;
    // With 10 pacelines the gap is 1, the box top 4, the base row 7 and the prompt row 19; with 1
    // paceline they are 3, 6, 11 and 16.
    const int32_t free_rows = 16 - pacelines;
    layout.ROW_GAP = free_rows / 4;
    layout.BOX_TOP = (free_rows - 2 * layout.ROW_GAP) / 2 + 2;
    layout.BASE_ROW = layout.BOX_TOP + layout.ROW_GAP + 2;
    layout.PROMPT_ROW = layout.BASE_ROW + pacelines + layout.ROW_GAP + 1;
    return layout;
}

PacelineGrid::PacelineGrid(fields::HelpText& help, int32_t entry, const GridShape& shape)
    : ScreenCycle(shape.columns, help),
      ENTRY(entry),
      N(std::clamp(card::RACE_CARD.PACELINE_COUNT(entry), 1, card::PACELINES)),
      SHAPE(shape),
      LAYOUT(grid_layout(N)) {}

Box PacelineGrid::box() const {
    return {SHAPE.box_left, LAYOUT.BOX_TOP, SHAPE.box_right, LAYOUT.bottom_row()};
}

void PacelineGrid::draw_labels() {
    card::SCREEN_LAYOUT.PROMPT_ROW = LAYOUT.PROMPT_ROW;
    show_box_title(LAYOUT.BOX_TOP, horse_name(ENTRY));
    draw_headers(LAYOUT.header_row());
    for (int32_t k = 1; k <= N; ++k) {
        const int32_t row = screen_row(k);
        fields::SHOW_DATE(card::RACE_CARD.PL_DATE(ENTRY, k), SHAPE.date_column, row);
        console::PUTSCREEN(SHAPE.date_column + 8, row, ":");
        draw_frames(row);
    }
}

Step PacelineGrid::choose(fields::EditExit KEY) {
    int32_t& R = CURRENT_FIELD;
    int32_t& C = CURRENT_COLUMN;
    if (C <= SHAPE.columns) {
        if (R <= N) return Step::edit;
        if (KEY == fields::EditExit::BELOW) return Step::complete;
        if (KEY == fields::EditExit::ABOVE) {
            R = N;
        } else {
            // Enter below the last paceline starts the next column at the top.
            ++C;
            R = 1;
        }
        return Step::next_pass;
    }
    if (KEY == fields::EditExit::ABOVE) {
        C = SHAPE.columns;
        R = N;
        return Step::next_pass;
    }
    if (SHAPE.row_walk_column == 0 || R == N) return Step::complete;
    ++R;
    C = SHAPE.row_walk_column;
    return Step::next_pass;
}

}  // namespace dorb::screens
