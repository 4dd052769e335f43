// The number of consecutive races in which the entry was the favourite.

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

namespace dorb::screens {

namespace {

using card::FieldId;
using card::RACE_CARD;

constexpr Box BOX{16, 7, 64, 18};
constexpr char PROMPT[] = "Enter Consecutive Races as Favorite...";
constexpr int32_t PROMPT_COLUMN = 19;
constexpr int32_t ROW = 11;
// The value's two cells are columns 59 and 60, which puts the brackets at 58 and 61.
constexpr int32_t VALUE_COLUMN = 59;
constexpr char NOT_FAVORITE_HINT[] = "[RETURN if not favorite last race]";

class MiscDataScreen final : public ScreenCycle {
  public:
    MiscDataScreen(fields::HelpText& help, int32_t entry) : ScreenCycle(1, help), ENTRY(entry) {}

  private:
    Box box() const override { return BOX; }

    void draw_labels() override {
        show_box_title(BOX.top, horse_name(ENTRY));
        console::PUTSCREEN(PROMPT_COLUMN, ROW, PROMPT);
        console::PUTSCREEN(VALUE_COLUMN - 1, ROW, "[  ]");
    }

    // A reference into the race card, so the editor, clear_values and after_edit change the stored
    // number directly and there is no copy to write back.
    int32_t& streak() const { return RACE_CARD.FAVORITE_STREAK(ENTRY); }

    void show_values() override { show_field(); }
    // MISSING stands for nothing given and is kept apart from 0, which answers that the horse was
    // not the favourite last time.
    void clear_values() override { streak() = card::MISSING; }

    Field field() const override {
        // The hint is offered only while nothing is given.
        return {.prompt = {PROMPT, PROMPT_COLUMN, ROW},
                .help_topic = "PAST FAVORITE",
                .hint = streak() == card::MISSING
                            ? Hint{.text = NOT_FAVORITE_HINT, .column = 23, .row = 14}
                            : Hint{}};
    }

    void enter(fields::EditExit& KEY) override {
        // No minimum or maximum is set here: enter_value fills in both from the legal range of
        // FAVORITE_STREAK.
        enter_value(KEY, streak(), FieldId::FAVORITE_STREAK,
                    {.width = 2, .column = VALUE_COLUMN, .row = ROW});
    }

    void show_field() override { fields::SHOW_VALUE(streak(), 2, VALUE_COLUMN, ROW); }

    void after_edit(fields::EditExit& KEY) override {
        // Enter on the empty field: not the favourite last time.
        if (KEY != fields::EditExit::ACCEPTED_EMPTY) return;
        // The 0 replaces MISSING, so field() stops offering the hint, and the field is redrawn to
        // show it. KEY stays ACCEPTED_EMPTY.
        streak() = 0;
        show_field();
    }

    int32_t ENTRY;
};

}  // namespace

void MISC_DATA_SCREEN(fields::EditExit& KEY, fields::HelpText& help, int32_t ENTRY) {
    // An entry without a slot leaves backwards before its number is used to look up a name or a
    // streak.
    if (!is_entry_slot(ENTRY)) {
        KEY = fields::EditExit::ESCAPE;
        return;
    }
    MiscDataScreen screen(help, ENTRY);
    screen.run(KEY);
}

}  // namespace dorb::screens
