// The race number of the race to handicap.

#include <array>

#include "card/race_card.h"
#include "console/key_codes.h"
#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/field_editors.h"
#include "screens/field_values.h"
#include "screens/race_selection_memory.h"
#include "screens/screen_cycle.h"
#include "screens/screens.h"

namespace dorb::screens {

namespace {

using card::FieldId;
using card::RACE_CARD;

constexpr int32_t PROMPT_COLUMN = 25;
constexpr int32_t ROW = 11;
constexpr int32_t NUMBER_COLUMN = 52;
// Both prompts are 25 characters long. Starting at column 25 they end at 49, which leaves column
// 50 blank before the bracket at 51 and the number at 52. A prompt of another length would shift
// against the frame.
constexpr util::TextView FIRST_PROMPT = "Enter Race Number........";
constexpr util::TextView NEXT_PROMPT = "Enter Next Race Number...";
// F2 leaves the screen for the results of the race in the field, from the field and from OK.
constexpr std::array<console::Key, 1> RESULTS_KEY = {console::Key::F2};

class RaceSelectionScreen final : public ScreenCycle {
  public:
    RaceSelectionScreen(fields::HelpText& help, RaceSelectionMemory& memory)
        : ScreenCycle(1, help), memory_(memory) {}

  private:
    Box box() const override { return {22, 8, 57, 17}; }

    // Used for the label and for the field's prompt, so both show the same text in the same place.
    util::TextView prompt() const {
        return memory_.RACE_PROMPT_MODE == 1 ? FIRST_PROMPT : NEXT_PROMPT;
    }

    void draw_labels() override {
        console::PUTSCREEN(PROMPT_COLUMN, ROW, prompt());
        console::PUTSCREEN(NUMBER_COLUMN - 1, ROW, "[  ]");
        console::PUTSCREEN(29, 15, "[F2 to record results]");
    }

    // The single field is the whole screen, so showing all values and showing the current one are
    // the same.
    void show_values() override { show_field(); }
    void clear_values() override { RACE_CARD.RACE_NUMBER = card::MISSING; }

    Field field() const override {
        return {
            .prompt = {prompt(), PROMPT_COLUMN, ROW},
            .help_topic = "RACE",
            .hint = {.text = "[ESCAPE to exit program]", .column = 28, .row = 14, .stays = true}};
    }

    void enter(fields::EditExit& KEY) override {
        // F2 is given here for the time the number is being edited, while exit_keys() covers the
        // rest of the screen; both are needed for the key to work in both places.
        enter_value(KEY, RACE_CARD.RACE_NUMBER, FieldId::RACE_NUMBER,
                    {.width = 2, .column = NUMBER_COLUMN, .row = ROW, .exit_keys = RESULTS_KEY});
    }

    std::span<const console::Key> exit_keys() const override { return RESULTS_KEY; }

    void show_field() override { fields::SHOW_VALUE(RACE_CARD.RACE_NUMBER, 2, NUMBER_COLUMN, ROW); }

    void after_edit(fields::EditExit&) override {
        // Stored at each edit and not just on acceptance, so after race 5 is entered the next one
        // offered is 6 even if the screen is then left by another key.
        memory_.LAST_RACE_NUMBER = RACE_CARD.RACE_NUMBER;
    }

    bool find_missing() override {
        if (RACE_CARD.RACE_NUMBER != card::MISSING) return false;
        // The cursor may have moved below the field, so it is put back on it.
        CURRENT_FIELD = 1;
        return true;
    }

    // The prompt changes the next time the screen is drawn and then stays, as nothing here sets
    // the mode back to 1.
    void accepted() override { memory_.RACE_PROMPT_MODE = 2; }

    // Owned by the caller and must outlive the screen; it carries the last number from one call to
    // the next.
    RaceSelectionMemory& memory_;
};

}  // namespace

void RACE_SELECTION_SCREEN(fields::EditExit& KEY, fields::HelpText& help,
                           RaceSelectionMemory& memory) {
    // Coming forward offers the race after the last one; coming back keeps the chosen race.
    if (KEY == fields::EditExit::ACCEPTED || RACE_CARD.RACE_NUMBER == card::MISSING) {
        // LAST_RACE_NUMBER starts at 0, so the first race offered is 1. This must happen before
        // the screen runs, which shows and edits the card's number.
        RACE_CARD.RACE_NUMBER = memory.LAST_RACE_NUMBER + 1;
    }
    RaceSelectionScreen screen(help, memory);
    screen.run(KEY);
}

}  // namespace dorb::screens
