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

RaceSelectionMemory RACE_SELECTION_MEMORY;

namespace {

using card::FieldId;
using card::RACE_CARD;

constexpr int32_t PROMPT_COLUMN = 25;
constexpr int32_t ROW = 11;
constexpr int32_t NUMBER_COLUMN = 52;
constexpr util::TextView FIRST_PROMPT = "Enter Race Number........";
constexpr util::TextView NEXT_PROMPT = "Enter Next Race Number...";
// F2 leaves the screen for the results of the race in the field, from the field and from OK.
constexpr std::array<int32_t, 1> RESULTS_KEY = {console::key::F2};

class RaceSelectionScreen final : public ScreenCycle {
  public:
    RaceSelectionScreen() : ScreenCycle(1) {}

  private:
    Box box() const override { return {22, 8, 57, 17}; }

    util::TextView prompt() const {
        return RACE_SELECTION_MEMORY.RACE_PROMPT_MODE == 1 ? FIRST_PROMPT : NEXT_PROMPT;
    }

    void draw_labels() override {
        console::PUTSCREEN(PROMPT_COLUMN, ROW, prompt());
        console::PUTSCREEN(NUMBER_COLUMN - 1, ROW, "[  ]");
        console::PUTSCREEN(29, 15, "[F2 to record results]");
    }

    void show_values() override { show_field(); }
    void clear_values() override { RACE_CARD.RACE_NUMBER = card::MISSING; }

    Field field() const override {
        return {
            .prompt = {prompt(), PROMPT_COLUMN, ROW},
            .help_topic = "RACE",
            .hint = {.text = "[ESCAPE to exit program]", .column = 28, .row = 14, .stays = true}};
    }

    void enter(int32_t& KEY) override {
        fields::ENABLE_INTEGER_CODES(1, RESULTS_KEY);
        enter_value(KEY, RACE_CARD.RACE_NUMBER, FieldId::RACE_NUMBER, card::MISSING, 1, 2,
                    NUMBER_COLUMN, ROW);
        fields::DISABLE_INTEGER_CODES();
    }

    std::span<const int32_t> exit_keys() const override { return RESULTS_KEY; }

    void show_field() override { fields::SHOW_VALUE(RACE_CARD.RACE_NUMBER, 2, NUMBER_COLUMN, ROW); }

    void after_edit(int32_t&) override {
        RACE_SELECTION_MEMORY.LAST_RACE_NUMBER = RACE_CARD.RACE_NUMBER;
    }

    bool find_missing() override {
        if (RACE_CARD.RACE_NUMBER != card::MISSING) return false;
        CURRENT_FIELD = 1;
        return true;
    }

    void accepted() override { RACE_SELECTION_MEMORY.RACE_PROMPT_MODE = 2; }
};

}  // namespace

void RACE_SELECTION_SCREEN(int32_t& KEY) {
    // Coming forward offers the race after the last one; coming back keeps the chosen race.
    if (KEY == 0 || RACE_CARD.RACE_NUMBER == card::MISSING) {
        RACE_CARD.RACE_NUMBER = RACE_SELECTION_MEMORY.LAST_RACE_NUMBER + 1;
    }
    RaceSelectionScreen screen;
    screen.run(KEY);
}

}  // namespace dorb::screens
