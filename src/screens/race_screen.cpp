// The conditions of today's race, in one row of five fields.

#include <array>

#include "card/race_card.h"
#include "card/race_class.h"
#include "console/key_codes.h"
#include "console/screen_output.h"
#include "fields/field_editors.h"
#include "screens/field_values.h"
#include "screens/screen_cycle.h"
#include "screens/screens.h"

namespace dorb::screens {

namespace {

using card::FieldId;
using card::RACE_CARD;
using console::PUTSCREEN;

constexpr int32_t PROMPT_ROW = 16;
constexpr int32_t PROMPT_COLUMN = 16;
constexpr int32_t PROMPT_END = 63;
constexpr int32_t ROW = 10;

// ENTRIES is both the last column and the number of columns: it sizes COLUMNS and is passed to
// ScreenCycle. A new column must therefore go before it, or take over that role, with its text at
// the same position in COLUMNS.
enum Column { DISTANCE = 1, CLASS, PRICE, AGES, ENTRIES };

constexpr std::array<ColumnText, ENTRIES> COLUMNS{{
    {".........Enter Distance of Today's Race.........", "DISTANCE TODAY"},
    {"..........Enter Class of Today's Race.......... ", "CLASS TODAY"},
    {"...Enter Claim Price or Purse, if appropriate...", "PRICE TODAY"},
    {".....Enter Age Restriction on Today's Race..... ", "AGE GROUP"},
    {"......Enter Total Number of Entries Listed......", "PROGRAM ENTRIES"},
}};

// The screen has a single row, so CURRENT_FIELD is 1 while a field is edited and CURRENT_COLUMN
// picks the field. Values are edited directly in RACE_CARD, without a working copy.
class RaceScreen final : public ScreenCycle {
  public:
    explicit RaceScreen(fields::HelpText& help) : ScreenCycle(ENTRIES, help) {}

  private:
    Box box() const override { return {11, 5, 68, 19}; }

    void draw_labels() override {
        card::SCREEN_LAYOUT.PROMPT_ROW = PROMPT_ROW;
        PUTSCREEN(14, 8, "Distance");
        PUTSCREEN(29, 8, "Class/Price");
        PUTSCREEN(49, 8, "Ages");
        PUTSCREEN(59, 8, "Entries");
        // Each frame starts one column left of its field, so the distance is typed at 15. In the
        // class and price frame the class begins at 30, the slash is at 34 and the price begins at
        // 35. enter() and show() use the same columns and must change together with these.
        PUTSCREEN(14, ROW, "[      ]");
        PUTSCREEN(29, ROW, "[    /      ]");
        PUTSCREEN(49, ROW, "[  ]");
        PUTSCREEN(60, ROW, "[  ]");
    }

    void show_values() override {
        for (int32_t c = DISTANCE; c <= ENTRIES; ++c) show(c);
    }

    void clear_values() override {
        // PROGRAM_ENTRIES keeps the count of the program.
        RACE_CARD.TODAY_DISTANCE = card::MISSING;
        RACE_CARD.TODAY_CLASS = card::MISSING;
        RACE_CARD.TODAY_PRICE = card::MISSING;
        RACE_CARD.AGE_GROUP = card::MISSING;
        // With the count missing, find_missing() asks for it again before the screen can be
        // accepted.
        RACE_CARD.ENTRY_COUNT = card::MISSING;
    }

    // One row: Enter moves along it, Down leaves it for the completion check.
    Step choose(fields::EditExit KEY) override {
        if (CURRENT_FIELD == 1) {
            if (CURRENT_COLUMN <= ENTRIES) return Step::edit;
            // The cursor has run past the last column. Going forward finishes the row, while Up
            // brings it back to the entries field.
            if (KEY != fields::EditExit::ABOVE) return Step::complete;
            CURRENT_COLUMN = ENTRIES;
            return Step::next_pass;
        }
        // The cursor has left row 1. Down finishes the screen; Up puts it back on the row with its
        // column unchanged.
        if (KEY != fields::EditExit::ABOVE) return Step::complete;
        CURRENT_FIELD = 1;
        return Step::next_pass;
    }

    Field field() const override {
        // Columns count from 1 and the array from 0. choose() allows editing up to ENTRIES, so the
        // index stays within 0 to 4.
        const ColumnText& text = COLUMNS[CURRENT_COLUMN - 1];
        return {.prompt = {text.prompt, PROMPT_COLUMN, PROMPT_ROW, PROMPT_END},
                .help_topic = text.help_topic,
                .enter_moves_across = true};
    }

    void enter(fields::EditExit& KEY) override {
        switch (CURRENT_COLUMN) {
            case DISTANCE:
                // The paceline screen passes today's distance and class in this place; here those
                // are the very values being entered, so MISSING is passed instead.
                fields::ENTER_DISTANCE(KEY, RACE_CARD.TODAY_DISTANCE, card::MISSING, 15, ROW);
                break;
            case CLASS:
                fields::ENTER_CLASS(KEY, RACE_CARD.TODAY_CLASS, card::MISSING, 30, ROW);
                break;
            case PRICE:
                // The same width and step of 500 as for the price of a paceline.
                enter_value(KEY, RACE_CARD.TODAY_PRICE, FieldId::TODAY_PRICE,
                            {.width = 6, .column = 35, .row = ROW, .step = 500});
                break;
            case AGES:
                fields::ENTER_AGE_GROUP(KEY, RACE_CARD.AGE_GROUP, 50, ROW);
                break;
            default:
                // Reached for ENTRIES. The field is two characters wide and fills the frame that
                // starts at 60.
                enter_value(KEY, RACE_CARD.ENTRY_COUNT, FieldId::ENTRY_COUNT,
                            {.width = 2, .column = 61, .row = ROW});
                break;
        }
    }

    // Used for all fields by show_values(), for the current one by show_field(), and for the class
    // by after_edit() when a price has set it.
    void show(int32_t column) {
        switch (column) {
            case DISTANCE:
                fields::SHOW_DISTANCE(RACE_CARD.TODAY_DISTANCE, 15, ROW);
                break;
            case CLASS:
                fields::SHOW_CLASS(RACE_CARD.TODAY_CLASS, 30, ROW);
                break;
            case PRICE:
                fields::SHOW_VALUE(RACE_CARD.TODAY_PRICE, 6, 35, ROW);
                break;
            case AGES:
                fields::SHOW_AGE_GROUP(RACE_CARD.AGE_GROUP, 50, ROW);
                break;
            default:
                fields::SHOW_VALUE(RACE_CARD.ENTRY_COUNT, 2, 61, ROW);
                break;
        }
    }

    void show_field() override { show(CURRENT_COLUMN); }

    void after_edit(fields::EditExit& KEY) override {
        if (CURRENT_COLUMN == PRICE) {
            // A price typed for a race without a class makes it a claiming race.
            if (KEY == fields::EditExit::ACCEPTED && RACE_CARD.TODAY_CLASS == card::MISSING) {
                // Needs a price confirmed as ACCEPTED; leaving the field empty or moving away with
                // an arrow key does not set a class, and a class already entered is not replaced.
                RACE_CARD.TODAY_CLASS = card::code_of(card::RaceClass::claiming);
                show(CLASS);
            }
        } else if (CURRENT_COLUMN == ENTRIES) {
            // Copied whatever key ended the edit, so the two counts agree after this field has
            // been visited: typing 12 sets both to 12.
            RACE_CARD.PROGRAM_ENTRIES = RACE_CARD.ENTRY_COUNT;
        }
    }

    // Distance and number of entries are the two values the screen insists on; class, price and
    // ages may stay missing. The distance is tested first, so when both are missing the cursor
    // goes there, and the count is asked for on a later check.
    bool find_missing() override {
        if (RACE_CARD.TODAY_DISTANCE == card::MISSING) {
            CURRENT_COLUMN = DISTANCE;
        } else if (RACE_CARD.ENTRY_COUNT == card::MISSING) {
            CURRENT_COLUMN = ENTRIES;
        } else {
            return false;
        }
        return true;
    }
};

}  // namespace

void RACE_SCREEN(fields::EditExit& KEY, fields::HelpText& help) {
    // The screen object lives for this call alone; what was entered remains in RACE_CARD.
    RaceScreen screen(help);
    screen.run(KEY);
}

}  // namespace dorb::screens
