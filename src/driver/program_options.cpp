#include "driver/program_options.h"

#include <string_view>

#include "card/race_card.h"
#include "console/colour.h"
#include "driver/backup_file.h"
#include "util/command_line.h"
#include "util/text_utils.h"

namespace dorb::driver {
namespace {

constexpr char KNOWN_OPTIONS[][8] = {"C", "NC", "DV", "NDV", "RESTORE"};

void colour_on() {
    console::ENABLE_COLOR();
    card::SCREEN_LAYOUT.COLOR_ENABLED = true;
}

void colour_off() {
    console::DISABLE_COLOR();
    card::SCREEN_LAYOUT.COLOR_ENABLED = false;
}

// The option after a "/", as its upper-case name; blank when it is none of the known options.
util::CommandWord option_of(std::string_view piece) {
    util::CommandWord word(piece.substr(0, util::COMMAND_WORD_LENGTH));
    util::UPCASE(static_cast<int32_t>(word.size()), word);
    for (const std::string_view option : KNOWN_OPTIONS)
        if (piece.size() == option.size() && util::same_text(word, option)) return word;
    return {};
}

void apply_option(ProgramOptions& options, const util::CommandWord& option) {
    if (util::same_text(option, "C")) {
        colour_on();
    } else if (util::same_text(option, "NC")) {
        colour_off();
    } else if (util::same_text(option, "RESTORE")) {
        options.file_given = true;
        options.file_name = BACKUP_FILE;
    }
    // "DV" and "NDV" are accepted and change nothing.
}

// Every "/" of the argument after its first character begins a known option.
bool only_options_follow(std::string_view argument) {
    std::size_t slash = argument.find('/', 1);
    while (slash != std::string_view::npos) {
        const std::size_t next = argument.find('/', slash + 1);
        if (option_of(argument.substr(slash + 1, next - slash - 1)).blank()) return false;
        slash = next;
    }
    return true;
}

// Options may be written together ("/NC/C") or after a file name ("RACE1/NC"); any other
// argument holding a "/" is a path, kept whole. A lone unknown option is ignored.
void read_argument(ProgramOptions& options, std::string_view argument) {
    const bool single_option = argument.starts_with('/') && argument.find('/', 1) == argument.npos;
    if (!single_option && !only_options_follow(argument)) {
        options.file_given = true;
        options.file_name = argument;
        return;
    }
    std::size_t slash = argument.find('/');
    if (slash != 0) {
        const std::string_view file = argument.substr(0, slash);
        if (!util::is_blank(file)) {
            options.file_given = true;
            options.file_name = file;
        }
    }
    while (slash != std::string_view::npos) {
        const std::size_t next = argument.find('/', slash + 1);
        apply_option(options, option_of(argument.substr(slash + 1, next - slash - 1)));
        slash = next;
    }
}

}  // namespace

void PROGRAM_INITIALIZATION(ProgramOptions& options, int32_t& result) {
    options = {};
    colour_on();
    for (int32_t k = 1; k <= util::program_argument_count(); ++k)
        read_argument(options, util::program_argument(k));
    result = options.file_given ? 1 : 0;
}

void PROGRAM_INITIALIZATION_FILE(const ProgramOptions& options, util::TextRef name) {
    // A name the text cannot hold whole is not given at all: cut, it would name another file.
    if (options.file_given && options.file_name.size() <= name.size()) {
        name.assign(options.file_name);
    } else {
        name.fill();
    }
}

}  // namespace dorb::driver
