// Sex, age and today's weight of an entry, and its win/loss records of this year and last year.

#include <array>

#include "card/race_card.h"
#include "console/key_codes.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/field_editors.h"
#include "screens/entry_slot.h"
#include "screens/field_values.h"
#include "screens/screen_cycle.h"
#include "screens/screen_style.h"
#include "screens/screens.h"
#include "util/dates.h"
#include "util/text_utils.h"

namespace dorb::screens {

namespace {

using card::FieldId;
using card::RACE_CARD;
using console::PUTSCREEN;

constexpr Box BOX{11, 4, 68, 20};
// The prompts are 35 characters long and fill columns 22 to 56.
constexpr int32_t PROMPT_ROW = 18;
constexpr int32_t PROMPT_COLUMN = 22;
constexpr int32_t PROMPT_END = 56;

// Row 1 of the cursor: sex, age, weight on screen row 9.
constexpr int32_t HORSE_ROW = 1;
constexpr int32_t HORSE_SCREEN_ROW = 9;
constexpr int32_t HORSE_COLUMNS = 3;
// Also the order in which Enter visits the fields, and one more than the index into the prompts
// and help topics of field().
enum HorseColumn { SEX = 1, AGE, WEIGHT };
// Rows 2 and 3: the records of year row - 1, on screen row row + 12.
constexpr int32_t LAST_RECORD_ROW = 3;
constexpr int32_t RECORD_COLUMNS = 5;
constexpr int32_t STARTS = 1;
constexpr int32_t EARNINGS = 5;

// The trailing space brings the text to 35 characters, the length of the horse prompts, so it
// covers a longer one left on the row.
constexpr char RECORDS_PROMPT[] = "......Enter Win/Loss Records...... ";

// The sex/age test: colts and fillies are at most four, horses and mares older. Geldings
// fit any age.
enum Sex { HORSE = 1, COLT, GELDING, MARE, FILLY };
// At four a colt fits and a horse does not; at five it is the other way round. A missing age would
// count as a number here, so the caller has to rule it out first.
bool sex_fits_age(int32_t sex, int32_t age) {
    if (age <= 4) return sex != HORSE && sex != MARE;
    return sex != COLT && sex != FILLY;
}

// Two-year-olds' and three-year-olds' races take that age only, the others that age or older.
enum AgeGroup { TWO_YEAR_OLDS = 1, THREE_YEAR_OLDS, THREE_AND_UP, FOUR_AND_UP };
// The comparisons rest on the enum's numbers: THREE_YEAR_OLDS is 2 and needs age 2 + 1 = 3, while
// THREE_AND_UP is 3 and FOUR_AND_UP is 4, each its own lowest age. Renumbering the groups would
// break both. A group outside the four accepts any age.
bool age_fits_restriction(int32_t age, int32_t age_group) {
    switch (age_group) {
        case TWO_YEAR_OLDS:
        case THREE_YEAR_OLDS:
            return age == age_group + 1;
        case THREE_AND_UP:
        case FOUR_AND_UP:
            return age >= age_group;
        default:
            return true;
    }
}

// The age a new entry starts with in a race for one age only.
int32_t preset_age() {
    // Races open to several ages, or without a known group, give no preset, so the age has to be
    // entered.
    switch (RACE_CARD.AGE_GROUP) {
        case TWO_YEAR_OLDS:
            return 2;
        case THREE_YEAR_OLDS:
            return 3;
        default:
            return card::MISSING;
    }
}

// In column order from STARTS to EARNINGS; value, enter and clear_values all rely on this order to
// reach the right record.
constexpr std::array<FieldId, RECORD_COLUMNS> RECORD_IDS{
    FieldId::RECORD_STARTS, FieldId::RECORD_WINS, FieldId::RECORD_PLACES, FieldId::RECORD_SHOWS,
    FieldId::RECORD_EARNINGS};

// Gives 22, 31, 40, 49 and 58, each one column to the right of the bracket that draw_labels puts
// there.
int32_t record_screen_column(int32_t column) {
    return column == EARNINGS ? 58 : 9 * column + 13;
}
int32_t record_width(int32_t column) {
    return column == EARNINGS ? 7 : 2;
}

// "'yy:" for the year of today's date and the year before.
void show_year_labels() {
    int32_t year = util::year_in_century(RACE_CARD.TODAY_DATE);
    util::Text<4> label = "'xx:";
    util::CVTINT(label.sub(2, 3), 2, 2, year);
    PUTSCREEN(14, 14, label);
    year = year - 1;
    // The year before 00 is 99, so in a year ending in 00 the second label reads '99.
    if (year < 0) year = 99;
    util::CVTINT(label.sub(2, 3), 2, 2, year);
    PUTSCREEN(14, 15, label);
}

// Runs the cursor over one horse row and two record rows. CURRENT_FIELD is the row and
// CURRENT_COLUMN the column within it; choose settles both or moves them on, and enter, show_field
// and after_edit then act on that cell. Values are not buffered: value refers straight to the race
// card, so what is typed is in the card before the screen is left.
class EntryScreen final : public ScreenCycle {
  public:
    EntryScreen(fields::HelpText& help, int32_t entry)
        : ScreenCycle(HORSE_COLUMNS, help), ENTRY(entry) {}

  private:
    Box box() const override { return BOX; }

    void draw_labels() override {
        // Kept in the shared screen layout as well as in each prompt of field(), so both must name
        // the same row.
        card::SCREEN_LAYOUT.PROMPT_ROW = PROMPT_ROW;
        show_box_title(BOX.top, horse_name(ENTRY));
        PUTSCREEN(24, 7, "Sex");
        PUTSCREEN(37, 7, "Age");
        PUTSCREEN(49, 7, "Weight");
        PUTSCREEN(24, HORSE_SCREEN_ROW, "[ ]");
        PUTSCREEN(36, HORSE_SCREEN_ROW, "[  ]");
        PUTSCREEN(49, HORSE_SCREEN_ROW, "[   ]");
        PUTSCREEN(20, 12, "Starts");
        PUTSCREEN(30, 12, "Wins");
        PUTSCREEN(38, 12, "Places");
        PUTSCREEN(48, 12, "Shows");
        PUTSCREEN(57, 12, "Earnings");
        show_year_labels();
        for (int32_t row = 14; row <= 15; ++row) {
            // Draws brackets at 21, 30, 39 and 48 for the two-digit counts; the wider earnings
            // frame follows separately at 57.
            for (int32_t column = 21; column <= 48; column += 9) PUTSCREEN(column, row, "[  ]");
            PUTSCREEN(57, row, "[       ]");
        }
    }

    void show_values() override {
        for (int32_t column = SEX; column <= WEIGHT; ++column) show(HORSE_ROW, column);
        for (int32_t row = HORSE_ROW + 1; row <= LAST_RECORD_ROW; ++row) {
            for (int32_t column = STARTS; column <= EARNINGS; ++column) show(row, column);
        }
    }

    void clear_values() override {
        RACE_CARD.ENTRY_SEX(ENTRY) = card::MISSING;
        // Clearing puts back the preset age, not an empty one, just as ENTRY_SCREEN does for a new
        // entry.
        RACE_CARD.ENTRY_AGE(ENTRY) = preset_age();
        RACE_CARD.TODAY_WEIGHT(ENTRY) = card::MISSING;
        for (int32_t y = 1; y <= card::RECORD_YEARS; ++y) {
            for (FieldId record : RECORD_IDS) RACE_CARD.cell(ENTRY, record, y) = card::MISSING;
        }
        // The remembered columns go back to the first, so Up and Down after a clear do not return
        // to an old place.
        LAST_HORSE_COLUMN = 1;
        LAST_RECORD_COLUMN = 1;
    }

    // Enter walks sex, age, weight, then each record row from starts to earnings; Up and Down
    // move between rows keeping the column last used there. A two-year-old has no record of
    // last year.
    Step choose(fields::EditExit KEY) override {
        if (CURRENT_FIELD == HORSE_ROW) {
            // Up can only arrive from the records, whose column numbers mean other fields, so the
            // horse row's own last column is restored.
            if (KEY == fields::EditExit::ABOVE) CURRENT_COLUMN = LAST_HORSE_COLUMN;
            // The rows differ in length, so the count is set again whenever a row is chosen.
            COLUMN_COUNT = HORSE_COLUMNS;
            if (CURRENT_COLUMN <= HORSE_COLUMNS) {
                LAST_HORSE_COLUMN = CURRENT_COLUMN;
                return Step::edit;
            }
            // Reached when Enter has gone past the weight, at column 4: the cursor goes to the
            // first record row, at its starts.
            CURRENT_FIELD = HORSE_ROW + 1;
            CURRENT_COLUMN = 1;
            return Step::next_pass;
        }
        if (CURRENT_FIELD <= LAST_RECORD_ROW) {
            // Done before the column is tested, so that a column from another row is not taken for
            // a step past the end of this one.
            if (KEY == fields::EditExit::ABOVE || KEY == fields::EditExit::BELOW)
                CURRENT_COLUMN = LAST_RECORD_COLUMN;
            COLUMN_COUNT = RECORD_COLUMNS;
            if (CURRENT_FIELD == LAST_RECORD_ROW && RACE_CARD.ENTRY_AGE(ENTRY) == 2) {
                // The skipped row is left in the direction of travel: Up goes to this year's row,
                // anything else to row 4, past the records, where the screen can complete. Sending
                // Up to row 4 as well would bounce the cursor between the two.
                CURRENT_FIELD =
                    KEY == fields::EditExit::ABOVE ? LAST_RECORD_ROW - 1 : LAST_RECORD_ROW + 1;
                return Step::next_pass;
            }
            if (CURRENT_COLUMN <= RECORD_COLUMNS) {
                LAST_RECORD_COLUMN = CURRENT_COLUMN;
                return Step::edit;
            }
            // After last year's earnings this gives row 4, which is no row of fields but the end
            // of the screen.
            ++CURRENT_FIELD;
            CURRENT_COLUMN = 1;
            return Step::next_pass;
        }
        // Past the last row any key but Up finishes the screen; Up goes back to last year's
        // record, and for a two-year-old on to this year's.
        if (KEY != fields::EditExit::ABOVE) return Step::complete;
        CURRENT_FIELD = LAST_RECORD_ROW;
        return Step::next_pass;
    }

    Field field() const override {
        static constexpr char horse_prompts[HORSE_COLUMNS][36] = {
            ".........Enter Horse's Sex.........", ".........Enter Horse's Age.........",
            "...Enter Today's Carrying Weight..."};
        static constexpr char horse_topics[HORSE_COLUMNS][16] = {"SEX", "AGE", "WEIGHT TODAY"};
        const bool horse = CURRENT_FIELD == HORSE_ROW;
        // On a record row this can reach 4, beyond the three horse prompts, so those arrays may be
        // indexed only when horse is true.
        const auto c = static_cast<std::size_t>(CURRENT_COLUMN - 1);
        return {.prompt = {horse ? horse_prompts[c] : RECORDS_PROMPT, PROMPT_COLUMN, PROMPT_ROW,
                           PROMPT_END},
                .help_topic = horse                        ? horse_topics[c]
                              : CURRENT_COLUMN == EARNINGS ? "EARNINGS"
                                                           : "RECORDS",
                .enter_moves_across = true};
    }

    // Gives the card's own cell for a cursor position. Record rows 2 and 3 become years 1 and 2
    // through row - 1, and columns count from 1 while RECORD_IDS counts from 0.
    int32_t& value(int32_t row, int32_t column) {
        if (row == HORSE_ROW) {
            if (column == SEX) return RACE_CARD.ENTRY_SEX(ENTRY);
            if (column == AGE) return RACE_CARD.ENTRY_AGE(ENTRY);
            return RACE_CARD.TODAY_WEIGHT(ENTRY);
        }
        return RACE_CARD.cell(ENTRY, RECORD_IDS[static_cast<std::size_t>(column - 1)], row - 1);
    }

    void enter(fields::EditExit& KEY) override {
        int32_t& field = value(CURRENT_FIELD, CURRENT_COLUMN);
        if (CURRENT_FIELD != HORSE_ROW) {
            const bool earnings = CURRENT_COLUMN == EARNINGS;
            enter_value(KEY, field, RECORD_IDS[static_cast<std::size_t>(CURRENT_COLUMN - 1)],
                        {.width = record_width(CURRENT_COLUMN),
                         .column = record_screen_column(CURRENT_COLUMN),
                         .row = CURRENT_FIELD + 12,
                         .step = earnings ? 500 : 1});
        } else if (CURRENT_COLUMN == SEX) {
            fields::ENTER_SEX(KEY, field, 25, HORSE_SCREEN_ROW);
        } else if (CURRENT_COLUMN == AGE) {
            enter_value(KEY, field, FieldId::ENTRY_AGE,
                        {.width = 2, .column = 37, .row = HORSE_SCREEN_ROW});
        } else {
            enter_value(KEY, field, FieldId::TODAY_WEIGHT,
                        {.width = 3, .column = 50, .row = HORSE_SCREEN_ROW});
        }
    }

    // The mirror of enter: fields start at columns 25, 37 and 50, just inside the brackets at 24,
    // 36 and 49, and record rows 2 and 3 land on screen rows 14 and 15.
    void show(int32_t row, int32_t column) {
        const int32_t v = value(row, column);
        if (row != HORSE_ROW) {
            fields::SHOW_VALUE(v, record_width(column), record_screen_column(column), row + 12);
        } else if (column == SEX) {
            fields::SHOW_SEX(v, 25, HORSE_SCREEN_ROW);
        } else if (column == AGE) {
            fields::SHOW_VALUE(v, 2, 37, HORSE_SCREEN_ROW);
        } else {
            fields::SHOW_VALUE(v, 3, 50, HORSE_SCREEN_ROW);
        }
    }

    void show_field() override { show(CURRENT_FIELD, CURRENT_COLUMN); }

    void after_edit(fields::EditExit& KEY) override {
        // After a clear there is nothing to check, and the emptied record must not be turned into
        // zeros.
        if (KEY == fields::EditExit::CLEAR) return;
        if (CURRENT_FIELD == HORSE_ROW) {
            if (CURRENT_COLUMN == SEX || CURRENT_COLUMN == AGE) warn_about_age();
            return;
        }
        // Only Enter counts as accepting. Leaving a zero in starts with an arrow key therefore
        // does not wipe the rest of the row.
        const bool accepted =
            KEY == fields::EditExit::ACCEPTED || KEY == fields::EditExit::ACCEPTED_EMPTY;
        int32_t& field = value(CURRENT_FIELD, CURRENT_COLUMN);
        // Enter on an empty record means none.
        if (KEY == fields::EditExit::ACCEPTED_EMPTY) {
            // field refers to the card's cell, so the test for no starts below already sees this
            // zero.
            field = 0;
            show_field();
        }
        // No starts, so nothing else either; the Enter then moves on to the next row.
        if (CURRENT_COLUMN == STARTS && accepted && field == 0) {
            for (int32_t column = STARTS + 1; column <= EARNINGS; ++column) {
                value(CURRENT_FIELD, column) = 0;
                show(CURRENT_FIELD, column);
            }
            // Stands the cursor on the last column, 5, so that moving across gives 6 and choose
            // goes to the next row without stopping at the zeros just filled in.
            CURRENT_COLUMN = EARNINGS;
        }
    }

    // Warnings only: the values stay and the cursor moves on.
    void warn_about_age() const {
        const int32_t sex = RACE_CARD.ENTRY_SEX(ENTRY);
        const int32_t age = RACE_CARD.ENTRY_AGE(ENTRY);
        // Without an age neither test means anything; a missing sex or age group drops only its
        // own test.
        if (age == card::MISSING) return;
        if (sex != card::MISSING && !sex_fits_age(sex, age)) {
            fields::DISPLAY_ERROR(fields::message::SEX_AGE_MISMATCH);
        }
        // Tested only after the age itself was edited, so changing the sex does not repeat the
        // warning. A mare entered as three in a race for two-year-olds draws both warnings, the
        // sex one first.
        if (CURRENT_COLUMN == AGE && RACE_CARD.AGE_GROUP != card::MISSING &&
            !age_fits_restriction(age, RACE_CARD.AGE_GROUP)) {
            fields::DISPLAY_ERROR(fields::message::AGE_RESTRICTION_MISMATCH);
        }
    }

    int32_t ENTRY;
    // The columns last edited on the horse row and on the record rows. The two record rows share
    // one, so Up and Down between them stay in the same column.
    int32_t LAST_HORSE_COLUMN = 1;
    int32_t LAST_RECORD_COLUMN = 1;
};

}  // namespace

void ENTRY_SCREEN(fields::EditExit& KEY, fields::HelpText& help, int32_t ENTRY) {
    // A slot that holds no entry is reported as ESCAPE before the card is touched.
    if (!is_entry_slot(ENTRY)) {
        KEY = fields::EditExit::ESCAPE;
        return;
    }
    // Set before the screen runs, so the preset is there when the values are first shown; an age
    // already entered is kept.
    if (RACE_CARD.ENTRY_AGE(ENTRY) == card::MISSING) RACE_CARD.ENTRY_AGE(ENTRY) = preset_age();
    EntryScreen screen(help, ENTRY);
    screen.run(KEY);
}

}  // namespace dorb::screens
