#include "driver/dorb.h"

#include <cstdint>
#include <cstdio>
#include <string_view>

#include "card/race_card.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "console/keyboard.h"
#include "console/real_terminal.h"
#include "console/terminal.h"
#include "driver/main_screen.h"
#include "driver/program_options.h"
#include "driver/screen_sequence.h"
#include "fields/help.h"
#include "util/command_line.h"
#include "util/file_units.h"
#include "util/text_utils.h"

namespace dorb::driver {
namespace {

constexpr std::string_view USAGE =
    "Usage: dorb [/C | /NC] [/RESTORE | RACEFILE]\n"
    "\n"
    "Keys in a race card, horse by horse, and predicts the order of finish.\n"
    "\n"
    "Options:\n"
    "  /C          colour on (the default)\n"
    "  /NC         colour off\n"
    "  /RESTORE    take up the work saved in DORB$DAT.tmp after an unexpected end\n"
    "  RACEFILE    start from a saved race file, such as AQU34134.05\n"
    "  --help, -h  this text\n"
    "  --version   the version\n"
    "\n"
    "Files in the current directory:\n"
    "  DORB.trk      track abbreviations and names (needed)\n"
    "  DORB.hlp      help text (needed)\n"
    "  DORB.log      every prediction, run after run (added to)\n"
    "  TTTDDDDD.RR   the race file saved after each prediction (written)\n"
    "  DORB$DAT.tmp  the work so far, kept until you leave through the exit question\n"
    "\n"
    "Keys: Enter accepts a field, Tab and Shift-Tab move across, the arrows move between\n"
    "fields, + and - step through the choices, ? shows help, Alt-C clears, Escape goes back.\n";

enum class Request { run, usage, version };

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
    console::write_output(text);
    console::write_output("\n");
    console::flush_output();
}

void report_missing_file(std::string_view what, util::TextRef name) {
    console::RINGBELL();
    util::UPCASE(static_cast<int32_t>(name.size()), name);
    console::write_output(" ");
    console::write_output(what);
    write_line(name);
    util::close_all_files();
}

// Loads the race file the command line names, laid out as it is keyed in.
StartingCard load_named_race() {
    StartingCard start;
    util::Text<util::COMMAND_WORD_LENGTH> name;
    PROGRAM_INITIALIZATION_FILE(name);
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    int32_t result = 0;
    card::READ_FILE(result, unit, name);
    if (result == 0) {
        card::ARRANGE_BY_POST_POSITION();
        start.race_loaded = true;
    } else {
        int32_t status = 0;
        card::DATA_INITIALIZATION(status);
        start.load_failed = true;
        start.file_unreadable = result == 1;
    }
    return start;
}

}  // namespace

int DORB(int argc, const char* const* argv) {
    switch (request_of(argc, argv)) {
        case Request::usage:
            std::fwrite(USAGE.data(), 1, USAGE.size(), stdout);
            return 0;
        case Request::version:
            std::puts(PROGRAM_BANNER.data());
            return 0;
        case Request::run:
            break;
    }
    util::set_program_arguments(argc, argv);

    util::Text<12> card_file_name;
    int32_t status = 0;
    fields::CHECK_HELP_FILE(status, card_file_name);
    if (status != 0) {
        report_missing_file("Error opening help file:  ", card_file_name);
        return 1;
    }
    card::CHECK_TRACK_FILE(status, card_file_name);
    if (status != 0) {
        report_missing_file("Error opening track reference file:  ", card_file_name);
        return 1;
    }
    if (!console::window_is_large_enough()) {
        write_line(console::WINDOW_TOO_SMALL_MESSAGE);
        return 1;
    }

    const console::RawModeGuard raw_mode;
    card::DATA_INITIALIZATION(status);
    int32_t file_named = 0;
    PROGRAM_INITIALIZATION(file_named);
    const StartingCard start = file_named != 0 ? load_named_race() : StartingCard{};
    run_screen_sequence(start);
    console::flush_output();
    return 0;
}

}  // namespace dorb::driver
