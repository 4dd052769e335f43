#include "driver/program_options.h"

#include <array>

#include "card/race_card.h"
#include "console/colour.h"
#include "driver/backup_file.h"
#include "util/command_line.h"
#include "util/text_utils.h"

namespace dorb::driver {
namespace {

constexpr int32_t MAX_COMMAND_WORDS = 5;

std::array<util::CommandWord, MAX_COMMAND_WORDS> COMMAND_WORDS;
int32_t COMMAND_WORD_COUNT = 0;
bool FILE_GIVEN = false;
int32_t FILE_WORD = -1;

void colour_on() {
    console::ENABLE_COLOR();
    card::SCREEN_LAYOUT.COLOR_ENABLED = true;
}

void colour_off() {
    console::DISABLE_COLOR();
    card::SCREEN_LAYOUT.COLOR_ENABLED = false;
}

// The characters after the "/", upper-cased and blank-padded, compared with an option name.
bool is_option(const util::CommandWord& word, std::string_view option) {
    return util::same_text(word.sub(2, word.size()), option);
}

}  // namespace

void PROGRAM_INITIALIZATION(int32_t& result) {
    FILE_GIVEN = false;
    FILE_WORD = -1;
    colour_on();

    util::GET_COMMAND_LINE(MAX_COMMAND_WORDS, COMMAND_WORD_COUNT, COMMAND_WORDS);
    for (int32_t k = 1; k <= COMMAND_WORD_COUNT; ++k) {
        util::CommandWord& word = COMMAND_WORDS[k - 1];
        if (word[0] != '/') {
            FILE_GIVEN = true;
            FILE_WORD = k;
            continue;
        }
        util::UPCASE(static_cast<int32_t>(word.size()), word);
        if (is_option(word, "C")) {
            colour_on();
        } else if (is_option(word, "NC")) {
            colour_off();
        } else if (is_option(word, "RESTORE")) {
            FILE_GIVEN = true;
            FILE_WORD = k;
            BACKUP_FILE_NAME(word);
        }
        // "DV" and "NDV" are accepted and change nothing; other options are ignored.
    }
    result = FILE_GIVEN ? 1 : 0;
}

void PROGRAM_INITIALIZATION_FILE(util::TextRef name) {
    if (FILE_GIVEN) {
        name.assign(COMMAND_WORDS[FILE_WORD - 1]);
    } else {
        name.fill();
    }
}

}  // namespace dorb::driver
