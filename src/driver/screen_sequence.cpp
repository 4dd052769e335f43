#include "driver/screen_sequence.h"

#include <cstdint>

#include "card/race_card.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "console/key_codes.h"
#include "console/screen_output.h"
#include "driver/backup_file.h"
#include "driver/main_screen.h"
#include "driver/prediction_step.h"
#include "driver/saved_race.h"
#include "fields/editing.h"
#include "fields/field_editors.h"
#include "screens/screens.h"
#include "util/file_units.h"

namespace dorb::driver {
namespace {

using card::RACE_CARD;

using fields::EditExit;

constexpr EditExit GO_ON = EditExit::ACCEPTED;

enum class Step {
    track_frame,
    track,
    track_escape,
    race_selection_frame,
    race_selection,
    race_selection_escape,
    results,
    race_frame,
    race,
    field,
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

// The backup, with the entry whose screens come next and the post of the field screen when the
// work is there (each 0 when not), so that a take-up comes back to the same place.
void save_backup(int32_t being_keyed, int32_t field_post) {
    RACE_CARD.ENTRY_BEING_KEYED = being_keyed;
    RACE_CARD.FIELD_SCREEN_POST = field_post;
    WRITE_BACKUP_FILE();
}

// A scratch on the field screen is saved as a keyed change is, at once.
void save_field_change(int32_t post) {
    save_backup(0, post);
}

struct Driver {
    Driver(Frame& frame, fields::HelpText& help) : FRAME(frame), HELP_TEXT(help) {}

    Frame& FRAME;
    fields::HelpText& HELP_TEXT;
    NotedRace NOTED_RACE;
    PredictionLog LOG;
    EditExit KEY = GO_ON;
    int32_t ENTRY = 0;
    int32_t EXIT_ANSWER = 0;
    util::Text<35> TRACK_NAME;
    util::Text<12> CARD_FILE_NAME;
    bool RACE_LOADED = false;
    bool RESTORED = false;           // the loaded card is unfinished work: keying takes it up
    bool OPENED_FROM_FIELD = false;  // the entry being keyed goes back to the field screen
    screens::RaceSelectionMemory race_selection;
    fields::DateReference dates;  // today's date, from which the pacelines' years are proposed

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
    // work up again, at the entry being keyed.
    bool save_if_going_on(int32_t being_keyed = 0) {
        if (KEY != GO_ON) return false;
        save_backup(being_keyed, OPENED_FROM_FIELD ? ENTRY : 0);
        return true;
    }

    // The entry whose screens come after this one's: none when the field screen comes next,
    // else the next entry, or this one when it is the last.
    int32_t following_entry() const {
        if (OPENED_FROM_FIELD) return 0;
        return ENTRY < RACE_CARD.ENTRY_COUNT ? ENTRY + 1 : ENTRY;
    }

    // Takes up a saved race at the names screen of an entry; Escape leads back through the
    // earlier entries as usual.
    Step resume_at(int32_t entry) {
        show_taken_up_race();
        ENTRY = entry;
        RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
        return Step::entry_selection;
    }

    // Takes up a race saved on the field screen there, as it was left: the same scratches, the
    // post last saved highlighted, or the horse opened from it, which leads back there. It is a
    // reviewed race from then on.
    Step resume_on_field(int32_t entry, int32_t field_post) {
        RESTORED = false;
        if (entry > 0) {
            OPENED_FROM_FIELD = true;
            return resume_at(entry);
        }
        show_taken_up_race();
        ENTRY = field_post;
        return Step::field;
    }

    // The frame of a race taken up past its race selection, which is then the race chosen: the
    // selection proposes the race after it next.
    void show_taken_up_race() {
        note_loaded_race(NOTED_RACE, true);
        race_selection.LAST_RACE_NUMBER = RACE_CARD.RACE_NUMBER;
        int32_t status = 0;
        card::GET_TRACK_NAME(status, TRACK_NAME, RACE_CARD.TODAY_TRACK);
        MAIN_SCREEN(FRAME, TRACK_NAME, RACE_CARD.RACE_NUMBER, RACE_CARD.TODAY_DATE);
    }

    // Leaves the program's frame: the exit steps after a "yes" to the exit question.
    void say_goodbye() {
        DELETE_BACKUP_FILE();
        MAIN_SCREEN(FRAME, "", card::MISSING, card::MISSING);
        console::CLS(0, 0, 1, card::SCREEN_LAYOUT.WORK_TOP_ROW, console::erase::FROM_ANCHOR);
        console::PUTSCREEN(38, 13, "Bye!");
        console::CURSOR(1, 23);
        util::close_all_files();
    }

    Step step(Step current) {
        switch (current) {
            case Step::track_frame:
                MAIN_SCREEN(FRAME, "", card::MISSING, card::MISSING);
                return Step::track;
            case Step::track:
                screens::TRACK_SCREEN(KEY, HELP_TEXT, TRACK_NAME, dates);
                return save_if_going_on() ? Step::race_selection_frame : Step::track_escape;
            case Step::track_escape:
                ESCAPE(EXIT_ANSWER);
                if (EXIT_ANSWER > 0) return Step::exit;
                reset_card();
                RACE_LOADED = false;
                RESTORED = false;
                return Step::track_frame;
            case Step::race_selection_frame:
                MAIN_SCREEN(FRAME, TRACK_NAME, card::MISSING, RACE_CARD.TODAY_DATE);
                KEY = RACE_LOADED ? EditExit::ESCAPE : GO_ON;  // a loaded race keeps its number
                return Step::race_selection;
            case Step::race_selection:
                screens::RACE_SELECTION_SCREEN(KEY, HELP_TEXT, race_selection);
                if (KEY == fields::exit_by_key(console::Key::F2)) return Step::results;
                return save_if_going_on() ? Step::race_frame : Step::race_selection_escape;
            case Step::results:
                MAIN_SCREEN(FRAME, TRACK_NAME, RACE_CARD.RACE_NUMBER, RACE_CARD.TODAY_DATE);
                screens::results_screen(KEY, HELP_TEXT);
                // Saved results are in the race file, which is taken up when its race is chosen.
                if (KEY == GO_ON) RACE_LOADED = false;
                MAIN_SCREEN(FRAME, TRACK_NAME, card::MISSING, RACE_CARD.TODAY_DATE);
                KEY = EditExit::ESCAPE;  // coming back: the race selection keeps the race number
                return Step::race_selection;
            case Step::race_selection_escape:
                ESCAPE(EXIT_ANSWER);
                if (EXIT_ANSWER > 0) return Step::exit;
                reset_card_keeping_race();
                RACE_LOADED = false;
                RESTORED = false;
                return Step::track_frame;
            case Step::race_frame:
                MAIN_SCREEN(FRAME, TRACK_NAME, RACE_CARD.RACE_NUMBER, RACE_CARD.TODAY_DATE);
                if (!RACE_LOADED || !loaded_race_chosen(NOTED_RACE)) {
                    reset_card_keeping_race();
                    RACE_LOADED = take_up_saved_race();
                }
                note_loaded_race(NOTED_RACE, RACE_LOADED);
                KEY = GO_ON;
                return Step::race;
            case Step::race:
                screens::RACE_SCREEN(KEY, HELP_TEXT);
                if (!save_if_going_on()) return Step::race_selection;
                if (!RACE_LOADED || RESTORED) return Step::first_entry;
                ENTRY = 1;
                return Step::field;
            case Step::field:
                OPENED_FROM_FIELD = false;
                save_backup(0, ENTRY);
                screens::field_screen(KEY, HELP_TEXT, ENTRY, save_field_change);
                if (KEY == EditExit::ESCAPE) return Step::race;
                // P predicts, Enter opens the highlighted horse: both go on.
                save_backup(0, ENTRY);
                if (KEY == GO_ON) return Step::prediction;
                KEY = GO_ON;
                OPENED_FROM_FIELD = true;
                return Step::entry_selection;
            case Step::first_entry:
                ENTRY = 0;
                return Step::next_entry;
            case Step::next_entry:
                if (OPENED_FROM_FIELD) return Step::field;
                if (ENTRY >= RACE_CARD.ENTRY_COUNT) return Step::prediction;
                ENTRY = ENTRY + 1;
                RACE_CARD.POST_POSITION(ENTRY) = ENTRY;
                return Step::entry_selection;
            case Step::entry_selection:
                screens::ENTRY_SELECTION_SCREEN(KEY, HELP_TEXT, ENTRY);
                if (!save_if_going_on(RACE_CARD.is_scratched(ENTRY) ? following_entry() : ENTRY)) {
                    if (OPENED_FROM_FIELD) return Step::field;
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
                screens::ENTRY_SCREEN(KEY, HELP_TEXT, ENTRY);
                return save_if_going_on(ENTRY) ? Step::pacelines : Step::entry_selection;
            case Step::pacelines:
                screens::PACELINE_SELECTION_SCREEN(KEY, HELP_TEXT, ENTRY, dates);
                if (!save_if_going_on(RACE_CARD.PACELINE_COUNT(ENTRY) <= 0 ? following_entry()
                                                                           : ENTRY))
                    return Step::entry;
                return RACE_CARD.PACELINE_COUNT(ENTRY) <= 0 ? Step::next_entry : Step::calls;
            case Step::calls:
                screens::CALLS_SCREEN(KEY, HELP_TEXT, ENTRY);
                return save_if_going_on(ENTRY) ? Step::speed : Step::pacelines;
            case Step::speed:
                screens::SPEED_SCREEN(KEY, HELP_TEXT, ENTRY);
                return save_if_going_on(ENTRY) ? Step::favourite : Step::calls;
            case Step::favourite:
                screens::MISC_DATA_SCREEN(KEY, HELP_TEXT, ENTRY);
                return save_if_going_on(following_entry()) ? Step::next_entry : Step::speed;
            case Step::prediction:
                // The race file saved with it is complete and belongs to no screen.
                RACE_CARD.ENTRY_BEING_KEYED = 0;
                RACE_CARD.FIELD_SCREEN_POST = 0;
                prediction_step(LOG, HELP_TEXT);
                RACE_LOADED = false;
                RESTORED = false;
                KEY = GO_ON;  // the race selection then proposes the next race number
                return Step::race_selection;
            case Step::exit:
                return Step::exit;
        }
        return Step::exit;
    }
};

}  // namespace

void run_screen_sequence(Frame& frame, fields::HelpText& help, const StartingCard& start) {
    Driver DRIVER(frame, help);
    DRIVER.RACE_LOADED = start.race_loaded;
    DRIVER.RESTORED = start.restored;
    const int32_t field_post = RACE_CARD.FIELD_SCREEN_POST;
    Step current = start.race_loaded && field_post > 0
                       ? DRIVER.resume_on_field(start.resume_entry, field_post)
                   : start.resume_entry > 0 ? DRIVER.resume_at(start.resume_entry)
                                            : DRIVER.step(Step::track_frame);
    if (start.load_failed) {
        // Stands over the first screen until its first field is left.
        fields::DISPLAY_ERROR(start.file_unreadable ? "<File Read Error>" : "<File Open Error>");
    }
    while (current != Step::exit) current = DRIVER.step(current);
    DRIVER.say_goodbye();
}

}  // namespace dorb::driver
