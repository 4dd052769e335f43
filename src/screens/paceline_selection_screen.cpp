// The past performances of an entry as a grid of up to ten rows: date, track, distance,
// condition, class and price. Dates are typed first, down the first column; an empty date ends
// the list, then the cursor walks the tracks, distances and conditions of the filled rows, and
// last class and price row by row.

#include <array>

#include "card/race_card.h"
#include "card/race_class.h"
#include "card/track_file.h"
#include "console/key_codes.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/field_editors.h"
#include "screens/entry_slot.h"
#include "screens/field_values.h"
#include "screens/screen_cycle.h"
#include "screens/screen_style.h"
#include "screens/screens.h"

namespace dorb::screens {

namespace {

using card::FieldId;
using card::RACE_CARD;
using console::PUTSCREEN;

// These rows equal grid_layout(10): box top 4, first paceline on row 8, prompt on 19, box bottom
// on 21.
constexpr Box BOX{4, 4, 76, 21};
constexpr int32_t PROMPT_ROW = 19;
constexpr int32_t PROMPT_COLUMN = 21;
constexpr int32_t PROMPT_END = 58;

// The values count from 1 and follow the cursor's path. The order matters: COLUMN_TEXTS is indexed
// by column - 1, the loops run from DATE to PRICE, and field() tests for CLASS and beyond.
enum Column { DATE = 1, TRACK, DISTANCE, CONDITION, CLASS, PRICE };
constexpr int32_t COLUMNS = PRICE;

constexpr std::array<ColumnText, COLUMNS> COLUMN_TEXTS{{
    {"...Enter Dates of Past Performances...", "DATE"},
    {"....Enter Track Site Abbreviations....", "TRACK"},
    {".........Enter Race Distances.........", "DISTANCE"},
    {"........Enter Track Conditions........", "TRACK CONDITION"},
    {"........Enter Class and Price........ ", "CLASS"},
    {"........Enter Class and Price........ ", "PRICE"},
}};

// Paceline 1 is on row 8 and paceline 10 on row 17, directly above the two rows before the prompt.
int32_t screen_row(int32_t paceline) {
    return paceline + 7;
}

// Edits go straight into RACE_CARD through value(), except for the track, which is typed into
// TRACK_COPY and moved to the card by after_edit().
class PacelineSelectionScreen final : public ScreenCycle {
  public:
    PacelineSelectionScreen(fields::HelpText& help, int32_t entry, fields::DateReference& dates)
        : ScreenCycle(COLUMNS, help), ENTRY(entry), dates_(dates) {}

  private:
    Box box() const override { return BOX; }

    void draw_labels() override {
        card::SCREEN_LAYOUT.PROMPT_ROW = PROMPT_ROW;
        show_box_title(BOX.top, horse_name(ENTRY));
        PUTSCREEN(10, 6, "Date");
        PUTSCREEN(23, 6, "Track");
        PUTSCREEN(34, 6, "Distance");
        PUTSCREEN(47, 6, "Condition");
        PUTSCREEN(61, 6, "Class/Price");
        // All ten frames are drawn, filled or not, since choose() can open the row after the last
        // filled one.
        for (int32_t k = 1; k <= card::PACELINES; ++k) {
            const int32_t row = screen_row(k);
            PUTSCREEN(7, row, "[  /  /  ]");
            PUTSCREEN(23, row, "[   ]");
            PUTSCREEN(34, row, "[      ]");
            PUTSCREEN(49, row, "[   ]");
            PUTSCREEN(61, row, "[    /      ]");
        }
    }

    void show_values() override {
        for (int32_t k = 1; k <= card::PACELINES; ++k) {
            for (int32_t column = DATE; column <= PRICE; ++column) {
                // show() prints the track from TRACK_COPY and not from the card, so the copy has
                // to be loaded for this row first. Without this every row would show the track
                // loaded last.
                if (column == TRACK) load_track(k);
                show(k, column);
            }
        }
    }

    void clear_values() override {
        for (int32_t k = 1; k <= card::PACELINES; ++k) {
            // value() returns a reference into the card, so this assignment erases the card's own
            // data.
            for (int32_t column = DATE; column <= PRICE; ++column) value(k, column) = card::MISSING;
        }
    }

    // One value in any column is enough, so a row without a date but with a price still counts as
    // filled.
    bool row_filled(int32_t k) {
        for (int32_t column = DATE; column <= PRICE; ++column) {
            if (value(k, column) != card::MISSING) return true;
        }
        return false;
    }

    // The number of the last row holding any data; 0 when none does.
    int32_t last_filled() {
        // The search runs from the bottom, so gaps are passed over: with rows 1 and 4 filled the
        // result is 4.
        for (int32_t k = card::PACELINES; k >= 1; --k) {
            if (row_filled(k)) return k;
        }
        return 0;
    }

    Step choose(fields::EditExit KEY) override {
        // Worked out again on each call, because the edit just finished may have filled or emptied
        // a row. With nothing filled, FILLED_ROWS and NEXT_ROW are both 1; with 3 rows filled they
        // are 3 and 4; with 10 filled both are 10.
        const int32_t LAST_FILLED = last_filled();
        const int32_t FILLED_ROWS = LAST_FILLED > 1 ? LAST_FILLED : 1;
        const int32_t NEXT_ROW =
            LAST_FILLED + 1 < card::PACELINES ? LAST_FILLED + 1 : card::PACELINES;
        int32_t& R = CURRENT_FIELD;
        int32_t& C = CURRENT_COLUMN;
        if (C <= COLUMNS) {
            // Row 1 is open even on an empty card, as FILLED_ROWS is at least 1.
            if (R <= FILLED_ROWS) return Step::edit;
            if (KEY == fields::EditExit::ABOVE) {
                // Going up from below the list lands on the last filled row, not on an empty one.
                R = FILLED_ROWS;
                return Step::next_pass;
            }
            if (KEY == fields::EditExit::ACCEPTED || KEY == fields::EditExit::ACCEPTED_EMPTY) {
                // A new paceline is begun by its date; an empty date ends the list.
                if (C == DATE && R == NEXT_ROW) return Step::edit;
                // No row holds any data, so there is nothing to walk in the other columns and the
                // screen is finished.
                if (C == DATE && NEXT_ROW == 1) return Step::complete;
                // With 3 rows filled and the date of row 4 left empty, the cursor arrives at row
                // 5, which is not NEXT_ROW, and so goes to the track of row 1. In the later
                // columns the same happens directly below row 3.
                ++C;
                R = 1;
                return Step::next_pass;
            }
            // Other keys, such as Down, may open the one row after the list in whichever column
            // they are in; a further step down ends the screen. With all ten rows filled, row 11
            // ends it at once.
            return R == NEXT_ROW ? Step::edit : Step::complete;
        }
        // Past the price: class and price of the next row.
        if (KEY == fields::EditExit::ABOVE) {
            C = PRICE;
            R = FILLED_ROWS;
            return Step::next_pass;
        }
        // Enter on the last filled row's price ends the screen; on an earlier row it goes on to
        // the class of the row below.
        if (R == FILLED_ROWS) return Step::complete;
        ++R;
        C = CLASS;
        return Step::next_pass;
    }

    Field field() const override {
        const ColumnText& text = COLUMN_TEXTS[static_cast<std::size_t>(CURRENT_COLUMN - 1)];
        // Enter goes down the column for date, track, distance and condition, and across the row
        // for class and price. choose() relies on this: its part for columns past the price walks
        // those two row by row.
        return {.prompt = {text.prompt, PROMPT_COLUMN, PROMPT_ROW, PROMPT_END},
                .help_topic = text.help_topic,
                .enter_moves_across = CURRENT_COLUMN >= CLASS};
    }

    // The default case stands for PRICE, so column must be within DATE to PRICE; another number
    // would silently reach the price.
    int32_t& value(int32_t k, int32_t column) {
        switch (column) {
            case DATE:
                return RACE_CARD.PL_DATE(ENTRY, k);
            case TRACK:
                return RACE_CARD.PL_TRACK(ENTRY, k);
            case DISTANCE:
                return RACE_CARD.PL_DISTANCE(ENTRY, k);
            case CONDITION:
                return RACE_CARD.PL_CONDITION(ENTRY, k);
            case CLASS:
                return RACE_CARD.PL_CLASS(ENTRY, k);
            default:
                return RACE_CARD.PL_PRICE(ENTRY, k);
        }
    }

    // The working copy of the track of row k, in the track file's spelling when it is known.
    void load_track(int32_t k) {
        // TRACK_COPY is overwritten here, so text typed into it but not yet stored by after_edit()
        // would be lost.
        card::GET_TRACK_CODE(RACE_CARD.PL_TRACK(ENTRY, k), TRACK_COPY);
        if (TRACK_COPY.blank()) return;
        // The lookup is made for its effect on TRACK_COPY; status and name are required by the
        // call and not used afterwards.
        int32_t status = 0;
        util::Text<TRACK_NAME_LENGTH> name;
        card::GET_TRACK_NAME(status, name, TRACK_COPY);
    }

    void enter(fields::EditExit& KEY) override {
        const int32_t k = CURRENT_FIELD;
        const int32_t row = screen_row(k);
        int32_t& field = value(k, CURRENT_COLUMN);
        switch (CURRENT_COLUMN) {
            case DATE:
                fields::ENTER_DATE(KEY, field, dates_, 8, row);
                break;
            case TRACK:
                // The copy may still hold another row's track, so it is loaded again before the
                // editor opens on it.
                load_track(k);
                // The editor changes TRACK_COPY alone; the card's track stays as it was until
                // after_edit().
                fields::ENTER_NAME(KEY, TRACK_COPY, RACE_CARD.TODAY_TRACK, 24, row);
                break;
            case DISTANCE:
                fields::ENTER_DISTANCE(KEY, field, RACE_CARD.TODAY_DISTANCE, 35, row);
                break;
            case CONDITION:
                fields::ENTER_TRACK_CONDITION(KEY, field, 50, row);
                break;
            case CLASS:
                fields::ENTER_CLASS(KEY, field, RACE_CARD.TODAY_CLASS, 62, row);
                break;
            default:
                // Class and price share one frame that starts at column 61: the class takes 62 to
                // 65, the slash 66 and the price 67 to 72.
                enter_value(KEY, field, FieldId::PL_PRICE,
                            {.width = 6, .column = 67, .row = row, .step = 500});
                break;
        }
    }

    // The track column shows the working copy, which holds the row's track.
    void show(int32_t k, int32_t column) {
        const int32_t row = screen_row(k);
        const int32_t v = value(k, column);
        switch (column) {
            case DATE:
                fields::SHOW_DATE(v, 8, row);
                break;
            case TRACK:
                fields::SHOW_NAME(TRACK_COPY, 24, row);
                break;
            case DISTANCE:
                fields::SHOW_DISTANCE(v, 35, row);
                break;
            case CONDITION:
                fields::SHOW_TRACK_CONDITION(v, 50, row);
                break;
            case CLASS:
                fields::SHOW_CLASS(v, 62, row);
                break;
            default:
                fields::SHOW_VALUE(v, 6, 67, row);
                break;
        }
    }

    void show_field() override { show(CURRENT_FIELD, CURRENT_COLUMN); }

    void after_edit(fields::EditExit& KEY) override {
        const int32_t k = CURRENT_FIELD;
        if (CURRENT_COLUMN == TRACK) {
            // A known abbreviation takes the file's spelling; an unknown one is kept as typed.
            int32_t& track = RACE_CARD.PL_TRACK(ENTRY, k);
            if (TRACK_COPY.blank()) {
                // An emptied track is stored as missing, so that row_filled() does not count the
                // row because of it.
                track = card::MISSING;
            } else {
                int32_t status = 0;
                util::Text<TRACK_NAME_LENGTH> name;
                // The name lookup comes before the id is taken, so that the id is made from the
                // file's spelling and not from the one typed.
                card::GET_TRACK_NAME(status, name, TRACK_COPY);
                card::GET_TRACK_ID(track, TRACK_COPY);
            }
            // Drawn again because the spelling may differ from what the user typed.
            show(k, TRACK);
        } else if (CURRENT_COLUMN == PRICE) {
            // A price typed for a race without a class makes it a claiming race.
            int32_t& class_code = RACE_CARD.PL_CLASS(ENTRY, k);
            // All three conditions are needed: an empty price says nothing about the class, a key
            // that merely moves the cursor is not an entry, and a class already given is kept.
            if (RACE_CARD.PL_PRICE(ENTRY, k) != card::MISSING &&
                KEY == fields::EditExit::ACCEPTED && class_code == card::MISSING) {
                class_code = card::code_of(card::RaceClass::claiming);
                // The cursor is on the price, so the class field beside it has to be drawn
                // separately.
                show(k, CLASS);
            }
        }
    }

    // Rows left empty before the last filled one count too.
    void before_verification() override { RACE_CARD.PACELINE_COUNT(ENTRY) = last_filled(); }

    int32_t ENTRY;
    // One copy serves all ten rows. It belongs to the row last passed to load_track().
    card::TrackCode TRACK_COPY;
    fields::DateReference& dates_;
};

}  // namespace

void PACELINE_SELECTION_SCREEN(fields::EditExit& KEY, fields::HelpText& help, int32_t ENTRY,
                               fields::DateReference& dates) {
    // Without a valid slot there is no entry whose pacelines could be edited, so the caller gets
    // ESCAPE and nothing is drawn.
    if (!is_entry_slot(ENTRY)) {
        KEY = fields::EditExit::ESCAPE;
        return;
    }
    PacelineSelectionScreen screen(help, ENTRY, dates);
    screen.run(KEY);
}

}  // namespace dorb::screens
