#pragma once
// The calls and speed screens: one row per paceline, labelled with the paceline's date, in a box
// whose height follows the number of pacelines, with the horse's name on its top edge.

#include <cstdint>

#include "screens/screen_cycle.h"

namespace dorb::screens {

// Rows of a grid of pacelines, each paceline k on row BASE_ROW + k.
struct GridLayout {
    int32_t ROW_GAP = 0;
    int32_t BOX_TOP = 0;
    int32_t BASE_ROW = 0;
    int32_t PROMPT_ROW = 0;
    int32_t header_row() const { return BASE_ROW - 1; }
    int32_t bottom_row() const { return PROMPT_ROW + 2; }
};

// pacelines is 1 to 10.
GridLayout grid_layout(int32_t pacelines);

struct GridShape {
    int32_t columns;  // fields per row
    int32_t box_left;
    int32_t box_right;
    int32_t date_column;  // the date label; its ":" follows eight columns on
    // After Enter on the last field of a row the next row continues at this column; 0 when the
    // grid is filled column by column only.
    int32_t row_walk_column;
};

class PacelineGrid : public ScreenCycle {
  protected:
    PacelineGrid(fields::HelpText& help, int32_t entry, const GridShape& shape);
    ~PacelineGrid() = default;

    // The column headers on row, and the bracket frames of the fields on row.
    virtual void draw_headers(int32_t row) = 0;
    virtual void draw_frames(int32_t row) = 0;

    int32_t screen_row(int32_t paceline) const { return LAYOUT.BASE_ROW + paceline; }
    int32_t prompt_row() const { return LAYOUT.PROMPT_ROW; }

    const int32_t ENTRY;
    // The number of pacelines, PACELINE_COUNT kept within 1 to 10.
    const int32_t N;

  private:
    Box box() const override;
    void draw_labels() override;
    // Enter walks the first column top-down, then the next column, or (with a row walk column)
    // the rest of each row in turn; Down from the last row ends the screen.
    Step choose(fields::EditExit KEY) override;

    const GridShape SHAPE;
    const GridLayout LAYOUT;
};

}  // namespace dorb::screens
