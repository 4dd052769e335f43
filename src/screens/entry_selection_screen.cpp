// The name of the horse in a post position, or Enter on the empty name to scratch it.

#include "card/race_card.h"
#include "console/key_codes.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/field_editors.h"
#include "screens/entry_slot.h"
#include "screens/screen_cycle.h"
#include "screens/screens.h"
#include "util/text_utils.h"

namespace dorb::screens {

namespace {

using card::RACE_CARD;
using console::PUTSCREEN;

constexpr int32_t ROW = 11;
constexpr int32_t PROMPT_COLUMN = 8;
constexpr int32_t NAME_COLUMN = 53;
constexpr int32_t SCRATCH_COLUMN = 58;
// How to scratch the entry, centred on the screen.
Hint scratch_hint(bool name_blank) {
    // An empty name needs only RETURN; a name still standing has to be cleared first, because
    // after_edit scratches on ACCEPTED_EMPTY alone.
    if (name_blank) return {.text = "[RETURN if scratched]", .column = 30, .row = 14};
    return {.text = "[Alt-C then RETURN if scratched]", .column = 24, .row = 14};
}

class EntrySelectionScreen final : public ScreenCycle {
  public:
    EntrySelectionScreen(fields::HelpText& help, int32_t entry)
        : ScreenCycle(1, help), ENTRY(entry) {
        PROMPT = "Enter Name of Horse in Post Position #xx...";
        // The two x's are characters 39 and 40 of the 43 in PROMPT, counted from 1, so a reworded
        // prompt needs new positions here and a new length in its type.
        util::CVTINT(PROMPT.sub(39, 40), 0, 2, ENTRY);
    }

  private:
    Box box() const override { return {5, 8, 74, 17}; }

    void draw_labels() override {
        PUTSCREEN(PROMPT_COLUMN, ROW, PROMPT);
        PUTSCREEN(NAME_COLUMN - 1, ROW, "[");
        // The closing bracket takes the column just past the last character of a name of full
        // length.
        PUTSCREEN(NAME_COLUMN + static_cast<int32_t>(card::NAME_LENGTH), ROW, "]");
    }

    void show_values() override {
        if (RACE_CARD.is_scratched(ENTRY)) {
            PUTSCREEN(SCRATCH_COLUMN, ROW, SCRATCH_MARK);
        } else {
            show_field();
        }
    }

    // The name and the scratch flag go together: with the flag left set, show_values would still
    // put up the mark.
    void clear_values() override {
        horse_name(ENTRY).clear();
        RACE_CARD.set_scratched(ENTRY, false);
    }

    Field field() const override {
        return {.prompt = {PROMPT, PROMPT_COLUMN, ROW},
                .help_topic = "ENTRY NAME",
                .hint = scratch_hint(horse_name(ENTRY).blank())};
    }

    void enter(fields::EditExit& KEY) override {
        fields::ENTER_NAME(KEY, horse_name(ENTRY), " ", NAME_COLUMN, ROW);
    }

    void show_field() override { fields::SHOW_NAME(horse_name(ENTRY), NAME_COLUMN, ROW); }

    void after_edit(fields::EditExit& KEY) override {
        // Enter on the empty name scratches the entry and counts as accepting it.
        const bool scratch = KEY == fields::EditExit::ACCEPTED_EMPTY;
        // Stored on both outcomes, so an edit that ends with another code takes an earlier scratch
        // back.
        RACE_CARD.set_scratched(ENTRY, scratch);
        if (scratch) {
            PUTSCREEN(SCRATCH_COLUMN, ROW, SCRATCH_MARK);
            // From here on an accepted scratch looks the same as an accepted name to whoever reads
            // KEY.
            KEY = fields::EditExit::ACCEPTED;
        }
    }

    bool find_missing() override {
        // A blank name counts as missing unless the entry is scratched; the screen's single field
        // is then made the current one.
        if (RACE_CARD.is_scratched(ENTRY) || !horse_name(ENTRY).blank()) return false;
        CURRENT_FIELD = 1;
        return true;
    }

    int32_t ENTRY;
    util::Text<43> PROMPT;
};

}  // namespace

void ENTRY_SELECTION_SCREEN(fields::EditExit& KEY, fields::HelpText& help, int32_t ENTRY) {
    // Checked before the screen is built, as its methods use ENTRY to reach into the race card.
    if (!is_entry_slot(ENTRY)) {
        KEY = fields::EditExit::ESCAPE;
        return;
    }
    EntrySelectionScreen screen(help, ENTRY);
    screen.run(KEY);
}

}  // namespace dorb::screens
