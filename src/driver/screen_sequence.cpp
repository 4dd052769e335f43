#include "driver/screen_sequence.h"

#include <cstdint>

#include "card/race_card.h"
#include "card/race_file.h"
#include "console/screen_output.h"
#include "driver/backup_file.h"
#include "driver/main_screen.h"
#include "driver/prediction_step.h"
#include "fields/editing.h"
#include "screens/screens.h"
#include "util/file_units.h"

namespace dorb::driver {
namespace {

using card::RACE_CARD;

constexpr int32_t GO_ON = 0;

enum class Step {
    track_frame,
    track,
    track_escape,
    race_selection_frame,
    race_selection,
    race_selection_escape,
    race_frame,
    race,
    first_entry,
    next_entry,
    entry_selection,
    entry,
    pacelines,
    calls,
    speed,
    favourite,
    prediction,
    exit,
};

struct Driver {
    int32_t KEY = 0;
    int32_t ENTRY = 0;
    int32_t EXIT_ANSWER = 0;
    util::Text<35> TRACK_NAME;
    util::Text<12> CARD_FILE_NAME;
    bool RACE_LOADED = false;

    void reset_card() {
        int32_t status = 0;
        card::DATA_INITIALIZATION(status);
    }

    // Resets the card but keeps its track, date and race number.
    void reset_card_keeping_race() {
        card::CONSTRUCT_FILE_NAME(CARD_FILE_NAME);
        reset_card();
        card::DECOMPOSE_FILE_NAME(CARD_FILE_NAME);
    }

    // True when the screen just left returned the go-on code. Every screen left forward is saved
    // then, so an unexpected end loses at most the screen being typed; "/RESTORE" takes the
    // work up again.
    bool save_if_going_on() {
        if (KEY != GO_ON) return false;
        WRITE_BACKUP_FILE();
        return true;
    }

    // Leaves the program's frame: the exit steps after a "yes" to the exit question.
    void say_goodbye() {
        DELETE_BACKUP_FILE();
        MAIN_SCREEN("", card::MISSING, card::MISSING);
        console::CLS(0, 0, 1, card::SCREEN_LAYOUT.WORK_TOP_ROW, console::erase::FROM_ANCHOR);
        console::PUTSCREEN(38, 13, "Bye!");
        console::CURSOR(1, 23);
        util::close_all_files();
    }

    Step step(Step current) {
        switch (current) {
            case Step::track_frame:
                MAIN_SCREEN("", card::MISSING, card::MISSING);
                return Step::track;
            case Step::track:
                screens::TRACK_SCREEN(KEY, TRACK_NAME);
                return save_if_going_on() ? Step::race_selection_frame : Step::track_escape;
            case Step::track_escape:
                ESCAPE(EXIT_ANSWER);
                if (EXIT_ANSWER > 0) return Step::exit;
                reset_card();
                RACE_LOADED = false;
                return Step::track_frame;
            case Step::race_selection_frame:
                MAIN_SCREEN(TRACK_NAME, card::MISSING, RACE_CARD.TODAY_DATE);
                KEY = RACE_LOADED ? -1 : 0;
                return Step::race_selection;
            case Step::race_selection:
                screens::RACE_SELECTION_SCREEN(KEY);
                return save_if_going_on() ? Step::race_frame : Step::race_selection_escape;
            case Step::race_selection_escape:
                ESCAPE(EXIT_ANSWER);
                if (EXIT_ANSWER > 0) return Step::exit;
                reset_card_keeping_race();
                RACE_LOADED = false;
                return Step::track_frame;
            case Step::race_frame:
                MAIN_SCREEN(TRACK_NAME, RACE_CARD.RACE_NUMBER, RACE_CARD.TODAY_DATE);
                if (!RACE_LOADED) reset_card_keeping_race();
                KEY = 0;
                return Step::race;
            case Step::race:
                screens::RACE_SCREEN(KEY);
                return save_if_going_on() ? Step::first_entry : Step::race_selection;
            case Step::first_entry:
                ENTRY = 0;
                return Step::next_entry;
            case Step::next_entry:
                if (ENTRY >= RACE_CARD.ENTRY_COUNT) return Step::prediction;
                ENTRY = ENTRY + 1;
                RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
                return Step::entry_selection;
            case Step::entry_selection:
                screens::ENTRY_SELECTION_SCREEN(KEY, ENTRY);
                if (!save_if_going_on()) {
                    if (ENTRY == 1) return Step::race;
                    ENTRY = ENTRY - 2;  // the next-entry step moves on to the previous entry
                    return Step::next_entry;
                }
                // A race file holds no scratched entry, so the backup is the same either side
                // of this reset.
                if (RACE_CARD.is_scratched(ENTRY)) {
                    card::ENTRY_SCRATCHED(ENTRY);
                    return Step::next_entry;
                }
                return Step::entry;
            case Step::entry:
                screens::ENTRY_SCREEN(KEY, ENTRY);
                return save_if_going_on() ? Step::pacelines : Step::entry_selection;
            case Step::pacelines:
                screens::PACELINE_SELECTION_SCREEN(KEY, ENTRY);
                if (!save_if_going_on()) return Step::entry;
                return RACE_CARD.PACELINE_COUNT(ENTRY) <= 0 ? Step::next_entry : Step::calls;
            case Step::calls:
                screens::CALLS_SCREEN(KEY, ENTRY);
                return save_if_going_on() ? Step::speed : Step::pacelines;
            case Step::speed:
                screens::SPEED_SCREEN(KEY, ENTRY);
                return save_if_going_on() ? Step::favourite : Step::calls;
            case Step::favourite:
                screens::MISC_DATA_SCREEN(KEY, ENTRY);
                return save_if_going_on() ? Step::next_entry : Step::speed;
            case Step::prediction:
                PREDICTION_STEP();
                RACE_LOADED = false;
                KEY = 0;  // the race selection then proposes the next race number
                return Step::race_selection;
            case Step::exit:
                return Step::exit;
        }
        return Step::exit;
    }
};

Driver DRIVER;

}  // namespace

void run_screen_sequence(const StartingCard& start) {
    DRIVER.RACE_LOADED = start.race_loaded;
    DRIVER.KEY = 0;
    Step current = DRIVER.step(Step::track_frame);
    if (start.load_failed) {
        // Stands over the first screen until its first field is left.
        fields::DISPLAY_ERROR(start.file_unreadable ? "<File Read Error>" : "<File Open Error>");
    }
    while (current != Step::exit) current = DRIVER.step(current);
    DRIVER.say_goodbye();
}

}  // namespace dorb::driver
