// The results of a saved race: each running entry's finish position, dead-heat mark, $2 win,
// place and show payoffs and final odds, and on the last row the race's $2 exacta, trifecta and
// superfecta payoffs. Fourteen entries are shown at a time; the list scrolls with the cursor.

#include <array>

#include "card/race_card.h"
#include "card/race_file.h"
#include "console/key_codes.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/field_editors.h"
#include "screens/field_values.h"
#include "screens/screen_cycle.h"
#include "screens/screen_style.h"
#include "screens/screens.h"
#include "util/text_utils.h"

namespace dorb::screens {

namespace {

using card::FieldId;
using card::RACE_CARD;
using console::PUTSCREEN;

constexpr Box BOX{2, 4, 79, 21};
constexpr int32_t HEADING_ROW = 5;
// The fourteen list rows take screen rows 6 to 19, so the race amounts on row 20 follow directly
// and the box closes on 21. Changing one of these numbers means changing the others.
constexpr int32_t FIRST_ROW = 6;
constexpr int32_t SHOWN_ROWS = 14;
constexpr int32_t RACE_ROW = 20;
constexpr int32_t LABEL_COLUMN = 4;
constexpr int32_t NAME_COLUMN = 8;

// WIN, PLACE and SHOW must stay next to each other in this order: amount n of an entry is in
// column WIN + n - 1, and the code converts both ways.
enum EntryColumn { FINISH = 1, DEAD_HEAT, WIN, PLACE, SHOW, ODDS };
constexpr int32_t ENTRY_COLUMNS = ODDS;
constexpr int32_t RACE_COLUMNS = 3;

// Field positions of the entry columns and of the race amounts.
constexpr std::array<int32_t, ENTRY_COLUMNS> ENTRY_FIELD = {29, 34, 39, 50, 61, 72};
constexpr int32_t ENTRY_MONEY_WIDTH = 8;
constexpr int32_t ODDS_WIDTH = 6;  // to one dollar, up to 999.99
// The frames start one column to the left of these positions, as they do for the entry columns.
constexpr std::array<int32_t, RACE_COLUMNS> RACE_FIELD = {12, 35, 60};
constexpr char RACE_LABELS[RACE_COLUMNS][12] = {"Exacta", "Trifecta", "Superfecta"};
constexpr std::array<int32_t, RACE_COLUMNS> RACE_LABEL_COLUMN = {4, 25, 48};
constexpr int32_t RACE_MONEY_WIDTH = 10;
constexpr int32_t MARKED = 1;

constexpr char ENTRY_HELP[ENTRY_COLUMNS][12] = {"FINISH",  "DEAD HEAT", "PAYOFFS",
                                                "PAYOFFS", "PAYOFFS",   "FINAL ODDS"};

// The highest finish a payoff of each pool allows: win, place, show.
constexpr std::array<int32_t, card::RESULT_AMOUNTS> LAST_PAID = {1, 2, 3};

using Label = util::Text<NAME_COLUMN - LABEL_COLUMN + card::NAME_LENGTH>;

// Works with three numberings: the slot of an entry on the card, the row in the list of running
// entries, and the screen row, which depends on scrolling. CURRENT_FIELD is a list row, and row N
// + 1 stands for the race amounts. slot_of() and screen_row() convert between them.
class ResultsScreen final : public ScreenCycle {
  public:
    explicit ResultsScreen(fields::HelpText& help) : ScreenCycle(ENTRY_COLUMNS, help) {
        for (int32_t slot = 1; slot <= card::ENTRY_SLOTS; ++slot) {
            // Scratched entries get no row, which closes the gaps: with 5 entries and slot 2
            // scratched, N is 4 and row 2 stands for slot 3.
            if (RACE_CARD.is_scratched(slot) || slot > RACE_CARD.ENTRY_COUNT) continue;
            SLOTS[static_cast<std::size_t>(N++)] = slot;
        }
        for (int32_t row = 1; row <= N; ++row) {
            // The name is looked up by post position, not by slot.
            const int32_t post = RACE_CARD.POST_POSITION(slot_of(row));
            Label& label = LABELS[static_cast<std::size_t>(row - 1)];
            util::CVTINT(label.sub(1, 2), 1, 2, post);
            // The name begins at position 5 of the label, which puts it on screen column 8 when
            // the label is drawn at column 4.
            label.sub(NAME_COLUMN - LABEL_COLUMN + 1, label.size())
                .assign(RACE_CARD.ENTRY_NAME(post));
        }
        // A finish shared by two running entries was a dead heat when it was recorded.
        for (int32_t row = 1; row <= N; ++row)
            if (shares_finish(row)) MARKS[static_cast<std::size_t>(row - 1)] = MARKED;
    }

  private:
    int32_t slot_of(int32_t row) const { return SLOTS[static_cast<std::size_t>(row - 1)]; }
    // Indexed by list row and held by the screen alone; the mark is worked out again from the
    // finishes when the screen is next opened.
    int32_t& mark(int32_t row) { return MARKS[static_cast<std::size_t>(row - 1)]; }
    int32_t finish(int32_t row) const { return RACE_CARD.FINISH_POSITION(slot_of(row)); }
    // Holds for rows inside the window: with TOP at 3, row 3 is on screen row 6 and row 16 on
    // screen row 19.
    int32_t screen_row(int32_t row) const { return FIRST_ROW + row - TOP; }
    bool on_race_row() const { return CURRENT_FIELD == N + 1; }

    // A finish below 1 is not a placing, so several horses with 0 do not make a dead heat.
    bool shares_finish(int32_t row) const {
        if (finish(row) < 1) return false;
        for (int32_t other = 1; other <= N; ++other)
            if (other != row && finish(other) == finish(row)) return true;
        return false;
    }

    // A finish of 0 means the horse did not start. find_fault() uses the count as the highest
    // finish possible.
    int32_t starters() const {
        int32_t count = 0;
        for (int32_t row = 1; row <= N; ++row)
            if (finish(row) != 0) ++count;
        return count;
    }

    Box box() const override { return BOX; }

    void draw_labels() override {
        show_box_title(BOX.top, "Results");
        PUTSCREEN(LABEL_COLUMN, HEADING_ROW, "PP  Horse");
        PUTSCREEN(28, HEADING_ROW, "Fin");
        PUTSCREEN(34, HEADING_ROW, "DH");
        PUTSCREEN(43, HEADING_ROW, "Win");
        PUTSCREEN(53, HEADING_ROW, "Place");
        PUTSCREEN(65, HEADING_ROW, "Show");
        PUTSCREEN(74, HEADING_ROW, "Odds");
        for (int32_t n = 0; n < RACE_COLUMNS; ++n) {
            PUTSCREEN(RACE_LABEL_COLUMN[n], RACE_ROW, RACE_LABELS[n]);
            PUTSCREEN(RACE_FIELD[n] - 1, RACE_ROW, "[          ]");
        }
    }

    // Draws the frames first and the values into them, so a row can be painted on a cleared area.
    // The row must be inside the window, or it would land outside the list.
    void show_row(int32_t row) {
        const int32_t r = screen_row(row);
        const int32_t slot = slot_of(row);
        PUTSCREEN(LABEL_COLUMN, r, LABELS[static_cast<std::size_t>(row - 1)]);
        PUTSCREEN(ENTRY_FIELD[FINISH - 1] - 1, r, "[  ]");
        PUTSCREEN(ENTRY_FIELD[DEAD_HEAT - 1] - 1, r, "[  ]");
        for (int32_t column = WIN; column <= SHOW; ++column)
            PUTSCREEN(ENTRY_FIELD[column - 1] - 1, r, "[        ]");
        PUTSCREEN(ENTRY_FIELD[ODDS - 1] - 1, r, "[      ]");
        fields::SHOW_VALUE(RACE_CARD.FINISH_POSITION(slot), 2, ENTRY_FIELD[FINISH - 1], r);
        fields::show_dead_heat(mark(row), ENTRY_FIELD[DEAD_HEAT - 1], r);
        // Column WIN + n - 1 has index WIN + n - 2 in ENTRY_FIELD: the win amount, n = 1, has
        // index 2 and so column 39.
        for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n)
            fields::show_money(RACE_CARD.RESULT_AMOUNT(slot, n), ENTRY_MONEY_WIDTH,
                               ENTRY_FIELD[WIN + n - 2], r);
        fields::show_money(RACE_CARD.FINAL_ODDS(slot), ODDS_WIDTH, ENTRY_FIELD[ODDS - 1], r);
    }

    void show_values() override {
        // The window may reach past the list: 9 entries stop at row 9, while 20 entries with TOP
        // at 1 stop at row 14.
        const int32_t last = TOP + SHOWN_ROWS - 1 < N ? TOP + SHOWN_ROWS - 1 : N;
        for (int32_t row = TOP; row <= last; ++row) show_row(row);
        for (int32_t n = 1; n <= RACE_COLUMNS; ++n)
            fields::show_money(RACE_CARD.RACE_RESULT_AMOUNT(n), RACE_MONEY_WIDTH, RACE_FIELD[n - 1],
                               RACE_ROW);
    }

    void clear_values() override {
        // Clears the running entries shown here; results held for scratched slots are not touched.
        for (int32_t row = 1; row <= N; ++row) {
            const int32_t slot = slot_of(row);
            RACE_CARD.FINISH_POSITION(slot) = card::MISSING;
            for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n)
                RACE_CARD.RESULT_AMOUNT(slot, n) = card::MISSING;
            RACE_CARD.FINAL_ODDS(slot) = card::MISSING;
            mark(row) = card::MISSING;
        }
        for (int32_t n = 1; n <= RACE_COLUMNS; ++n) RACE_CARD.RACE_RESULT_AMOUNT(n) = card::MISSING;
        // The list goes back to its first page along with the cleared values.
        TOP = 1;
    }

    // The race row has three fields and an entry row six, so the column limit depends on the row
    // the cursor has reached.
    int32_t columns_of(int32_t row) const { return row == N + 1 ? RACE_COLUMNS : ENTRY_COLUMNS; }

    // Enter walks each row left to right and then the next row; Tab stops at a row's last
    // field; Down from the race amounts, or Enter on the last of them, ends the screen.
    Step choose(fields::EditExit KEY) override {
        if (CURRENT_FIELD > N + 1) {
            if (KEY != fields::EditExit::ABOVE) return Step::complete;
            // Up from below the race amounts returns to them, and the checks that follow then
            // adjust the column.
            CURRENT_FIELD = N + 1;
        }
        if (CURRENT_COLUMN > columns_of(CURRENT_FIELD)) {
            if (KEY == fields::EditExit::ACCEPTED || KEY == fields::EditExit::ACCEPTED_EMPTY) {
                CURRENT_COLUMN = 1;
                // From the last race amount this gives N + 2, which the first test of the next
                // pass turns into completion.
                ++CURRENT_FIELD;
                return Step::next_pass;
            }
            // Keys other than Enter stay in the row. This also covers Down from the odds, column
            // 6, to the race row, where the cursor stops at column 3.
            CURRENT_COLUMN = columns_of(CURRENT_FIELD);
        }
        // Scrolls just far enough to bring the cursor's row into view: with TOP at 1, moving to
        // row 15 sets TOP to 2. The race row is exempt because it stays on the screen at all
        // times.
        if (!on_race_row() && (CURRENT_FIELD < TOP || CURRENT_FIELD >= TOP + SHOWN_ROWS)) {
            TOP = CURRENT_FIELD < TOP ? CURRENT_FIELD : CURRENT_FIELD - SHOWN_ROWS + 1;
            // Clears the fourteen list rows inside the border, leaving the box, the headings and
            // the race row in place, before the new window is painted.
            console::CLS(BOX.right - 1, FIRST_ROW + SHOWN_ROWS - 1, BOX.left + 1, FIRST_ROW,
                         console::erase::RECTANGLE);
            show_values();
        }
        return Step::edit;
    }

    Field field() const override {
        if (on_race_row())
            return {.prompt = {RACE_LABELS[CURRENT_COLUMN - 1],
                               RACE_LABEL_COLUMN[CURRENT_COLUMN - 1], RACE_ROW},
                    .help_topic = "EXOTIC PAYOFFS",
                    .enter_moves_across = true};
        // The prompt is the entry's own label at its place in the list, so the prompt marks the
        // horse being edited.
        return {.prompt = {LABELS[static_cast<std::size_t>(CURRENT_FIELD - 1)], LABEL_COLUMN,
                           screen_row(CURRENT_FIELD)},
                .help_topic = ENTRY_HELP[CURRENT_COLUMN - 1],
                .enter_moves_across = true};
    }

    void enter(fields::EditExit& KEY) override {
        if (on_race_row()) {
            enter_hundredths(KEY, RACE_CARD.RACE_RESULT_AMOUNT(CURRENT_COLUMN),
                             FieldId::RACE_RESULT_AMOUNT, RACE_MONEY_WIDTH,
                             RACE_FIELD[CURRENT_COLUMN - 1], RACE_ROW);
            return;
        }
        const int32_t slot = slot_of(CURRENT_FIELD);
        const int32_t column = ENTRY_FIELD[CURRENT_COLUMN - 1];
        const int32_t r = screen_row(CURRENT_FIELD);
        switch (CURRENT_COLUMN) {
            case FINISH:
                // No finish can exceed the number of running entries; find_fault() later applies
                // the tighter limit of the actual starters. 0 is allowed for a horse that did not
                // start.
                fields::ENTER_VALUE(
                    KEY, RACE_CARD.FINISH_POSITION(slot),
                    {.minimum = 0, .maximum = N, .width = 2, .column = column, .row = r});
                break;
            case DEAD_HEAT:
                fields::enter_dead_heat(KEY, mark(CURRENT_FIELD), column, r);
                break;
            case ODDS:
                enter_hundredths(KEY, RACE_CARD.FINAL_ODDS(slot), FieldId::FINAL_ODDS, ODDS_WIDTH,
                                 column, r);
                break;
            default:
                // Reached for WIN, PLACE and SHOW, which become amounts 1, 2 and 3: PLACE is 4,
                // and 4 - 3 + 1 is 2.
                enter_hundredths(KEY, RACE_CARD.RESULT_AMOUNT(slot, CURRENT_COLUMN - WIN + 1),
                                 FieldId::RESULT_AMOUNT, ENTRY_MONEY_WIDTH, column, r);
                break;
        }
    }

    void show_field() override {
        if (on_race_row()) {
            fields::show_money(RACE_CARD.RACE_RESULT_AMOUNT(CURRENT_COLUMN), RACE_MONEY_WIDTH,
                               RACE_FIELD[CURRENT_COLUMN - 1], RACE_ROW);
            return;
        }
        // Draws the whole entry row, not just the field that was edited.
        show_row(CURRENT_FIELD);
    }

    // A race amount of 0.00 is not kept by the race file: it is not known.
    void after_edit(fields::EditExit&) override {
        if (!on_race_row()) return;
        int32_t& amount = RACE_CARD.RACE_RESULT_AMOUNT(CURRENT_COLUMN);
        if (amount == 0) amount = card::MISSING;
        // Drawn again so that an amount changed from zero to missing is shown as it is now stored.
        show_field();
    }

    void put_cursor(int32_t row, int32_t column) {
        CURRENT_FIELD = row;
        CURRENT_COLUMN = column;
    }

    // Checks values against each other, which single fields cannot do while others are still being
    // typed. Rows are taken from the top and the first fault found is returned with the cursor on
    // its field; an empty text means there is none. A row outside the window is scrolled into view
    // by choose().
    util::TextView find_fault() override {
        const int32_t field_size = starters();
        for (int32_t row = 1; row <= N; ++row) {
            const int32_t place = finish(row);
            // With 8 running entries of which one has finish 0, there are 7 starters, so a finish
            // of 8 is refused.
            if (place > field_size) {
                put_cursor(row, FINISH);
                return fields::message::FINISH_STARTERS_MISMATCH;
            }
            // Checked in this direction: a shared finish needs the mark on each of its rows, while
            // a mark without a shared finish is not reported.
            if (shares_finish(row) && mark(row) != MARKED) {
                put_cursor(row, DEAD_HEAT);
                return fields::message::DEAD_HEAT_NOT_MARKED;
            }
            // Paid means more than 0.00 in that pool; a horse that did not start paid nothing.
            for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n) {
                const bool paid = RACE_CARD.RESULT_AMOUNT(slot_of(row), n) > 0;
                // A horse that finished second may have place and show payoffs, but a win payoff
                // is a fault because LAST_PAID for win is 1.
                if (paid && (place < 1 || place > LAST_PAID[n - 1])) {
                    put_cursor(row, WIN + n - 1);
                    return fields::message::PAYOFF_FINISH_MISMATCH;
                }
            }
        }
        return {};
    }

    // The first N elements are in use; element row - 1 holds the card slot of that list row.
    std::array<int32_t, card::ENTRY_SLOTS> SLOTS{};
    // Filled before the constructor body runs, which then marks the rows with a shared finish.
    std::array<int32_t, card::ENTRY_SLOTS> MARKS = [] {
        std::array<int32_t, card::ENTRY_SLOTS> none{};
        none.fill(card::MISSING);
        return none;
    }();
    std::array<Label, card::ENTRY_SLOTS> LABELS{};
    int32_t N = 0;    // running entries, one row each
    // Changed by choose() when scrolling and by clear_values(); screen_row() depends on it.
    int32_t TOP = 1;  // the entry on the first row of the list
};

using FileName = util::Text<card::RACE_FILE_NAME_LENGTH>;

}  // namespace

void results_screen(fields::EditExit& KEY, fields::HelpText& help) {
    // The card being keyed comes back unless the results were saved.
    const card::RaceCard kept = RACE_CARD;
    // The race file of the card's track, date and race number, in the current directory.
    FileName name;
    // The name is built from the card being keyed, so it has to be made before loading replaces
    // that card. The same name is used again for saving.
    card::CONSTRUCT_FILE_NAME(name);
    const int32_t read = card::load_race_file(name);
    if (read != 0) {
        // Discards whatever the failed load may have left in the shared card.
        RACE_CARD = kept;
        fields::DISPLAY_ERROR(read == -1 ? fields::message::FILE_OPEN_ERROR
                                         : fields::message::FILE_READ_ERROR);
        KEY = fields::EditExit::ESCAPE;
        return;
    }
    // Must come before the screen is built, because its constructor copies slots and labels once
    // and would not follow a later rearrangement.
    card::arrange_by_post_position();
    // The screen starts as if entered going forward, whatever key the caller came with.
    KEY = fields::EditExit::ACCEPTED;
    {
        ResultsScreen screen(help);
        screen.run(KEY);
    }
    // Saving is tried when the screen was accepted and not for other exits. A failed save is
    // turned into ESCAPE, so the line below puts the keyed card back as well.
    if (KEY == fields::EditExit::ACCEPTED && !card::save_race_file(name)) {
        fields::DISPLAY_ERROR(fields::message::FILE_WRITE_ERROR);
        KEY = fields::EditExit::ESCAPE;
    }
    // After a successful save the loaded card, with its results, stays in RACE_CARD.
    if (KEY != fields::EditExit::ACCEPTED) RACE_CARD = kept;
}

}  // namespace dorb::screens
