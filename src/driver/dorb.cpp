/*
 * Takes the program from its command line to the end of the last screen. Usage and version
 * requests are answered first, without touching the terminal. Otherwise DORB makes the terminal
 * current, checks the data files, the window and the folder lock, and returns 1 at the first that
 * fails; a folder that cannot be written to ends the run only if the user declines to go on. The
 * race itself travels in the global race card, which load_race fills, while StartingCard carries
 * just the flags that tell the screen sequence how to begin.
 */
#include "driver/dorb.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "card/race_card.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "console/keyboard.h"
#include "console/locale_character_set.h"
#include "console/real_terminal.h"
#include "console/terminal.h"
#include "driver/backup_file.h"
#include "driver/main_screen.h"
#include "driver/program_options.h"
#include "driver/screen_sequence.h"
#include "driver/unfinished_race.h"
#include "driver/writable_folder.h"
#include "fields/help.h"
#include "util/command_line.h"
#include "util/data_files.h"
#include "util/dates.h"
#include "util/file_units.h"
#include "util/folder_lock.h"
#include "util/text_utils.h"

namespace dorb::driver {
namespace {

constexpr std::string_view USAGE =
    "Usage: dorb [/C | /NC] [/DV | /NDV] [/RESTORE | RACEFILE]\n"
    "\n"
    "Keys in a race card, horse by horse, and predicts the order of finish.\n"
    "\n"
    "Options:\n"
    "  /C          colour on (the default)\n"
    "  /NC         colour off\n"
    "  /DV, /NDV   accepted for older command lines; they change nothing\n"
    "  /RESTORE    take up the work saved in DORB$DAT.tmp after an unexpected end\n"
    "  RACEFILE    start from a saved race file, such as AQU34134.05 or races/AQU34134.05\n"
    "  --help, -h  this text\n"
    "  --version   the version\n"
    "\n"
    "Files in the current directory:\n"
    "  DORB.trk      track abbreviations and names (needed; else the installed copy)\n"
    "  DORB.hlp      help text (needed; else the installed copy)\n"
    "  DORB.log      every prediction, run after run (added to)\n"
    "  TTTDDDDD.RR   the race file saved after each prediction (written)\n"
    "  DORB$DAT.tmp  the work so far, kept until you leave through the exit question\n"
    "  DORB$DAT.old  an unfinished race put aside when you chose to start afresh\n"
    "\n"
    "Keys: Enter accepts a field, Tab and Shift-Tab move across, the arrows move between\n"
    "fields, + and - step through the choices, ? or F1 shows help, Alt-C clears, Escape goes "
    "back.\n";

constexpr std::string_view FOLDER_IN_USE_MESSAGE = "DORB is already running in this folder.";

enum class Request { run, usage, version };

// The first matching word wins wherever it stands, so "/NC --version" asks for the version. The
// comparison is exact: "--HELP" counts as a normal run.
Request request_of(int argc, const char* const* argv) {
    for (int k = 1; k < argc; ++k) {
        const std::string_view word = argv[k];
        if (word == "--help" || word == "-h") return Request::usage;
        if (word == "--version") return Request::version;
    }
    return Request::run;
}

// A start-up message goes out before anything is drawn, so it ends its line like any text.
void write_line(util::TextView text) {
    console::write_text(text);
    // The line end needs write_output, because write_text would turn it into a blank.
    console::write_output("\n");
    console::flush_output();
}

// The second line says where the file was looked for, so the user knows where to start DORB.
void report_missing_file(std::string_view what, std::string_view file, util::TextRef name) {
    console::RINGBELL();
    util::UPCASE(static_cast<int32_t>(name.size()), name);
    console::write_text(" ");
    console::write_text(what);
    // Twelve characters, as in DORB's card_file_name, with room for four bytes each once escaped:
    // 48 in all.
    std::array<char, 4 * util::Text<12>::length> escaped;
    write_line(util::escape_control_characters(name, escaped));
    util::Text<2 * util::DATA_PATH_LENGTH + 16> places;
    util::data_file_places(places);
    console::write_text(" Looked for ");
    console::write_text(file);
    console::write_text(" in ");
    write_line(places.sub(1, static_cast<std::size_t>(util::STRLEN(places))));
    util::close_all_files();
}

// Asked before anything is drawn, so that no work is keyed that could not be kept.
bool goes_on_without_saving() {
    console::write_text(READ_ONLY_FOLDER_QUESTION);
    // Only Y gives a number above zero; N and Enter both decline, and DORB then ends with status
    // 1. The answer is a single key, so raw mode must already be on.
    const bool goes_on = read_yes_or_no() > 0;
    write_line("");
    return goes_on;
}

// Loads a race file, laid out as it is keyed in.
StartingCard load_race(util::TextView name) {
    StartingCard start;
    const int32_t result = card::load_race_file(name);
    if (result == 0) {
        card::arrange_by_post_position();
        start.race_loaded = true;
        // An entry still being keyed is one within the count: with 8 entries, 5 resumes at entry
        // 5, while 9 leaves resume_entry at its default. Resuming also marks the race as restored,
        // as does loading the backup file by name.
        if (card::RACE_CARD.ENTRY_BEING_KEYED <= card::RACE_CARD.ENTRY_COUNT)
            start.resume_entry = card::RACE_CARD.ENTRY_BEING_KEYED;
        // Unfinished work goes on screen by screen, never through the field screen.
        start.restored = util::same_text(name, BACKUP_FILE) || start.resume_entry > 0;
    } else {
        int32_t status = 0;
        // After a failed load the card is initialised again, so the screens do not start from
        // whatever the attempt left in it.
        card::DATA_INITIALIZATION(status);
        start.load_failed = true;
        // Result 1 alone is reported as an unreadable file; other failures set just load_failed.
        start.file_unreadable = result == 1;
    }
    return start;
}

// The race file the command line names, or the unfinished race the user takes up.
StartingCard starting_card(Frame& frame) {
    ProgramOptions options;
    int32_t file_named = 0;
    PROGRAM_INITIALIZATION(options, file_named);
    // A file named on the command line takes precedence, and the unfinished race is then not
    // offered.
    if (file_named != 0) {
        util::Text<util::MAX_PATH_LENGTH> name;
        PROGRAM_INITIALIZATION_FILE(options, name);
        return load_race(name);
    }
    // When the user takes nothing up, the card stays as it is, so it must have been initialised
    // before this call.
    return take_up_unfinished_race(frame) ? load_race(BACKUP_FILE) : StartingCard{};
}

}  // namespace

int DORB(int argc, const char* const* argv, console::Terminal& terminal) {
    switch (request_of(argc, argv)) {
        case Request::usage:
            std::fwrite(USAGE.data(), 1, USAGE.size(), stdout);
            return 0;
        case Request::version:
            // puts reads up to a zero byte, so the banner must stay a view of a whole string
            // literal.
            std::puts(PROGRAM_BANNER.data());
            return 0;
        case Request::run:
            break;
    }
    // Declared ahead of the lock and the raw-mode guard, so it is destroyed after them on every
    // return; the messages below need it in place.
    const console::TerminalInUse terminal_in_use(terminal);
    util::set_program_arguments(argc, argv);
    util::load_time_zone();
    console::set_character_set(console::locale_character_set());

    util::Text<12> card_file_name;
    int32_t status = 0;
    fields::HelpText help;
    fields::CHECK_HELP_FILE(help, status, card_file_name);
    if (status != 0) {
        report_missing_file("Error opening help file:  ", fields::HELP_FILE_NAME, card_file_name);
        return 1;
    }
    card::CHECK_TRACK_FILE(status, card_file_name);
    if (status != 0) {
        report_missing_file("Error opening track reference file:  ", card::TRACK_REFERENCE_FILE,
                            card_file_name);
        return 1;
    }
    if (!console::window_is_large_enough()) {
        write_line(console::WINDOW_TOO_SMALL_MESSAGE);
        return 1;
    }

    // Held until DORB returns. The clean-up of temporaries waits for it, so that files of a run
    // still working in this folder are not taken for abandoned ones.
    const util::FolderLock folder_lock;
    if (!folder_lock.held()) {
        write_line(FOLDER_IN_USE_MESSAGE);
        return 1;
    }
    util::remove_abandoned_temporaries();

    // Raw mode starts only now, after the checks that end with a plain message, but before the
    // first question that reads a key.
    const console::RawModeGuard raw_mode;
    if (!working_folder_is_writable() && !goes_on_without_saving()) return 1;
    card::DATA_INITIALIZATION(status);
    Frame frame;
    // starting_card finishes before the sequence begins, and both share one frame, so a frame
    // already set up for its question is not set up twice.
    run_screen_sequence(frame, help, starting_card(frame));
    // Sends the last output while raw mode is still on; the guard ends after this.
    console::flush_output();
    return 0;
}

}  // namespace dorb::driver
