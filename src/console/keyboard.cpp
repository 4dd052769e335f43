/*
 * Reads keys for the program and runs the pause prompt. Bytes from the terminal go through its
 * KeyDecoder until a key is ready; INKEY returns that key, while pause_or keeps reading until an
 * accepted one arrives and then wipes the prompt. When input is not a terminal, a pause consumes
 * one line instead.
 */
#include "console/keyboard.h"

#include <algorithm>

#include "console/key_codes.h"
#include "console/key_decoder.h"
#include "console/screen_output.h"
#include "console/terminal.h"
#include "util/code_page.h"

namespace dorb::console {

namespace {

constexpr char PAUSE_PROMPT[] = "Enter RETURN to continue...";
constexpr char PAUSE_BLANKS[] = "                           ";
// The blanks must cover the prompt exactly, since erasing it also moves the cursor back by this
// width.
static_assert(sizeof PAUSE_PROMPT == sizeof PAUSE_BLANKS);
constexpr int32_t PAUSE_WIDTH = static_cast<int32_t>(sizeof PAUSE_PROMPT - 1);

// The next key; false at the end of input, once the terminal has been told.
bool read_key(Key& key) {
    Terminal& terminal = current_terminal();
    KeyDecoder& decoder = terminal.key_decoder();
    for (;;) {
        if (decoder.next_key(key)) return true;
        // Inside a sequence wait only as long as a terminal takes to send the rest of it.
        const int32_t timeout = decoder.in_sequence() ? KeyDecoder::ESCAPE_DELAY_MS : -1;
        unsigned char byte = 0;
        switch (read_input(byte, timeout)) {
            case ReadStatus::byte:
                if (decoder.feed(byte) == KeyDecoder::Answer::refused) RINGBELL();
                break;
            case ReadStatus::timeout:
                // The wait equals ESCAPE_DELAY_MS, so a single timeout settles the sequence: a
                // lone ESC becomes Escape, an unfinished sequence is dropped.
                decoder.elapse(timeout);
                break;
            case ReadStatus::end_of_input:
                terminal.end_of_input();
                return false;
        }
    }
}

bool is_printable_key(Key key) {
    // The range test must come first: character_of keeps only the low byte, so UP (1072) would
    // pass as 48, the digit 0.
    return is_character(key) && util::is_printable(character_of(key));
}

void skip_input_line() {
    unsigned char byte = 0;
    while (read_input(byte, -1) == ReadStatus::byte && byte != '\n') {
    }
}

}  // namespace

Key INKEY(bool echo) {
    Key key = Key::NONE;
    // The end of input looks like Escape to the caller.
    if (!read_key(key)) return Key::ESCAPE;
    if (echo && is_printable_key(key)) {
        const char character = static_cast<char>(character_of(key));
        write_output({&character, 1});
    }
    return key;
}

void RINGBELL() {
    write_output("\x07");
}

void STDIN(bool& is_console) {
    is_console = current_terminal().input_is_terminal();
}

void INITIALIZE_PAUSE_MESSAGE(int32_t column, int32_t row) {
    current_terminal().pause_position() = {column, row};
}

void PAUSE() {
    pause_or({});
}

Key pause_or(std::span<const Key> keys) {
    const auto [pause_column, pause_row] = current_terminal().pause_position();
    const bool placed = pause_column > 0 && pause_row > 0;
    const bool on_new_line = pause_column == 0 && pause_row == 0;
    if (on_new_line) write_output("\r\n");
    PUTSCREEN(pause_column, pause_row, PAUSE_PROMPT);

    Key key = Key::ENTER;
    bool is_console = true;
    STDIN(is_console);
    if (is_console) {
        for (;;) {
            if (!read_key(key)) {
                key = Key::ENTER;  // the input is over: nothing more is asked
                break;
            }
            // Other keys are dropped without a sound; with an empty list, as from PAUSE, only
            // ENTER ends the wait.
            if (key == Key::ENTER || std::ranges::find(keys, key) != keys.end()) break;
        }
    } else {
        // The content of the line does not matter: key is still ENTER and is returned as such.
        skip_input_line();
    }

    if (placed) {
        PUTSCREEN(pause_column, pause_row, PAUSE_BLANKS);
        CURSOR(pause_column, pause_row - 1);
    } else {
        // The cursor stands just after the prompt: go back over it, blank it, go back again, then
        // up, which undoes the line break sent for position (0, 0).
        CURSOR(-PAUSE_WIDTH, 0);
        PUTSCREEN(0, 0, PAUSE_BLANKS);
        CURSOR(-PAUSE_WIDTH, 0);
        CURSOR(0, -1);
    }
    return key;
}

}  // namespace dorb::console
