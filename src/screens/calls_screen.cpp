// Weight carried, running positions at the break, in the stretch and at the finish, and the
// margin at the finish, of every paceline of an entry.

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

// Numbered from 1 in screen order. The three calls must stay adjacent, as loops run from BREAK to
// FINISH and CALL_IDS is indexed by the distance from BREAK.
enum Column { WEIGHT = 1, BREAK, STRETCH, FINISH, LENGTHS };

constexpr GridShape CALLS_SHAPE{
    .columns = LENGTHS, .box_left = 5, .box_right = 74, .date_column = 8, .row_walk_column = BREAK};
// The prompts are 42 characters long and fill columns 19 to 60 exactly; a shorter or longer text
// needs a new end.
constexpr int32_t PROMPT_COLUMN = 19;
constexpr int32_t PROMPT_END = 60;
constexpr int32_t WEIGHT_COLUMN = 26;
constexpr int32_t LENGTHS_COLUMN = 65;

// In the order of the Column values: STRETCH is 3, so 3 - BREAK picks element 1.
constexpr std::array<FieldId, FINISH - BREAK + 1> CALL_IDS{
    FieldId::PL_BREAK_CALL, FieldId::PL_STRETCH_CALL, FieldId::PL_FINISH_CALL};

// Gives 39 for BREAK, 48 for STRETCH and 57 for FINISH, the first column inside the brackets,
// which are drawn one to the left.
int32_t call_column(int32_t column) {
    return 9 * column + 21;
}

// Supplies the grid with its headers, frames and cells. value ties a paceline and column to its
// place in the race card, and showing, clearing and editing all go through it, so a new column
// needs a case there as well as in show and enter.
class CallsScreen final : public PacelineGrid {
  public:
    CallsScreen(fields::HelpText& help, int32_t entry) : PacelineGrid(help, entry, CALLS_SHAPE) {}

  private:
    void draw_headers(int32_t row) override {
        PUTSCREEN(25, row, "Weight");
        PUTSCREEN(38, row, "Break");
        PUTSCREEN(46, row, "Stretch");
        PUTSCREEN(55, row, "Finish");
        PUTSCREEN(64, row, "Lengths");
    }

    void draw_frames(int32_t row) override {
        PUTSCREEN(WEIGHT_COLUMN - 1, row, "[   ]");
        for (int32_t column = BREAK; column <= FINISH; ++column) {
            PUTSCREEN(call_column(column) - 1, row, "[  ]");
        }
        PUTSCREEN(LENGTHS_COLUMN - 1, row, "[      ]");
    }

    // Returns a reference into the race card itself, so an edit or a clear takes effect there at
    // once, with no copy to write back. LENGTHS falls to the default case.
    int32_t& value(int32_t k, int32_t column) {
        switch (column) {
            case WEIGHT:
                return RACE_CARD.PL_WEIGHT(ENTRY, k);
            case BREAK:
                return RACE_CARD.PL_BREAK_CALL(ENTRY, k);
            case STRETCH:
                return RACE_CARD.PL_STRETCH_CALL(ENTRY, k);
            case FINISH:
                return RACE_CARD.PL_FINISH_CALL(ENTRY, k);
            default:
                return RACE_CARD.PL_LENGTHS(ENTRY, k);
        }
    }

    // Widths and positions here must agree with those in enter and with the brackets of
    // draw_frames, or a value would jump when its edit ends.
    void show(int32_t k, int32_t column) {
        const int32_t v = value(k, column);
        const int32_t row = screen_row(k);
        if (column == WEIGHT) {
            fields::SHOW_VALUE(v, 3, WEIGHT_COLUMN, row);
        } else if (column == LENGTHS) {
            fields::SHOW_LENGTHS(v, LENGTHS_COLUMN, row);
        } else {
            fields::SHOW_VALUE(v, 2, call_column(column), row);
        }
    }

    void show_values() override {
        for (int32_t k = 1; k <= N; ++k) {
            for (int32_t column = WEIGHT; column <= LENGTHS; ++column) show(k, column);
        }
    }

    void clear_values() override {
        // Runs over all the pacelines the card has room for, not just up to N as show_values does,
        // so no old value stays behind in a line that is not displayed.
        for (int32_t k = 1; k <= card::PACELINES; ++k) {
            for (int32_t column = WEIGHT; column <= LENGTHS; ++column) {
                value(k, column) = card::MISSING;
            }
        }
    }

    Field field() const override {
        // Weight has a prompt of its own and leaves enter_moves_across unset, while the calls and
        // lengths set it so that Enter goes along the row.
        if (CURRENT_COLUMN == WEIGHT) {
            return {.prompt = {"...........Enter Weight Carried...........", PROMPT_COLUMN,
                               prompt_row(), PROMPT_END},
                    .help_topic = "WEIGHT"};
        }
        return {.prompt = {"...Enter Calls and Lengths Ahead/Behind...", PROMPT_COLUMN,
                           prompt_row(), PROMPT_END},
                .help_topic = CURRENT_COLUMN == LENGTHS ? "LENGTHS" : "CALL",
                .enter_moves_across = true};
    }

    void enter(fields::EditExit& KEY) override {
        const int32_t k = CURRENT_FIELD;
        const int32_t row = screen_row(k);
        // Bound to the card's cell before the editor runs, so the editor changes the card
        // directly.
        int32_t& field = value(k, CURRENT_COLUMN);
        if (CURRENT_COLUMN == WEIGHT) {
            // + and - on an empty weight start from today's weight.
            enter_value(KEY, field, FieldId::PL_WEIGHT,
                        {.width = 3,
                         .column = WEIGHT_COLUMN,
                         .row = row,
                         .default_value = RACE_CARD.TODAY_WEIGHT(ENTRY)});
        } else if (CURRENT_COLUMN == LENGTHS) {
            // Lengths have their own editor, paired with SHOW_LENGTHS in show, and take no field
            // id.
            fields::ENTER_LENGTHS(KEY, field, LENGTHS_COLUMN, row);
        } else {
            enter_value(KEY, field, CALL_IDS[static_cast<std::size_t>(CURRENT_COLUMN - BREAK)],
                        {.width = 2, .column = call_column(CURRENT_COLUMN), .row = row});
        }
    }

    void show_field() override { show(CURRENT_FIELD, CURRENT_COLUMN); }
};

}  // namespace

void CALLS_SCREEN(fields::EditExit& KEY, fields::HelpText& help, int32_t ENTRY) {
    // A slot that is not an entry's reports ESCAPE to the caller before anything is drawn or
    // changed.
    if (!is_entry_slot(ENTRY)) {
        KEY = fields::EditExit::ESCAPE;
        return;
    }
    CallsScreen screen(help, ENTRY);
    screen.run(KEY);
}

}  // namespace dorb::screens
