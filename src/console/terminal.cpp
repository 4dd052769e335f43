#include "console/terminal.h"

#include <array>
#include <cstdlib>

#include "console/end_of_run.h"
#include "console/narrow_code_page.h"
#include "console/real_terminal.h"
#include "console/screen_memory.h"
#include "util/code_page.h"

namespace dorb::console {

namespace {

// Large enough for any one screen, so a screen normally goes out in one write.
std::array<char, 32 * 1024> output_buffer;
std::size_t output_length = 0;
bool output_broken = false;
Terminal* terminal = nullptr;
CharacterSet character_set = CharacterSet::utf8;

void flush_at_exit() {
    flush_output();
}

void flush_at_exit_once() {
    static const bool flush_registered = std::atexit(flush_at_exit) == 0;
    (void)flush_registered;
}

void put_character(char c) {
    flush_at_exit_once();
    remember_output(c);
    if (output_length + util::UTF8_MAX_PER_CHARACTER > output_buffer.size()) flush_output();
    output_length +=
        util::cp437_to_utf8(static_cast<unsigned char>(c), &output_buffer[output_length]);
}

void put_byte(char c) {
    if (output_length == output_buffer.size()) flush_output();
    if (output_length < output_buffer.size()) output_buffer[output_length++] = c;
}

// An 8-bit terminal: each call leaves the terminal in its own character set again, so nothing
// that follows (a signal's last words, the shell) is drawn in lines.
void put_narrow(util::TextView bytes, bool blank_controls) {
    flush_at_exit_once();
    bool line_drawing = false;
    for (char c : bytes) {
        if (blank_controls && !util::is_printable(static_cast<unsigned char>(c))) c = util::BLANK;
        remember_output(c);
        const NarrowForm form = narrow_form(static_cast<unsigned char>(c), character_set);
        if (form.line_drawing != line_drawing) {
            line_drawing = form.line_drawing;
            for (char s : line_drawing ? LINE_DRAWING_ON : LINE_DRAWING_OFF) put_byte(s);
        }
        put_byte(form.byte);
    }
    if (line_drawing)
        for (char s : LINE_DRAWING_OFF) put_byte(s);
}

}  // namespace

void set_character_set(CharacterSet set) {
    character_set = set;
    current_terminal().key_decoder().take_latin1(set == CharacterSet::latin1);
}

Terminal& current_terminal() {
    return terminal != nullptr ? *terminal : real_terminal();
}

void set_terminal(Terminal& next) {
    flush_output();
    terminal = &next;
    next.key_decoder().take_latin1(character_set == CharacterSet::latin1);
}

void write_output(util::TextView bytes) {
    if (character_set != CharacterSet::utf8) return put_narrow(bytes, false);
    for (char c : bytes) put_character(c);
}

void write_text(util::TextView text) {
    if (character_set != CharacterSet::utf8) return put_narrow(text, true);
    for (char c : text)
        put_character(util::is_printable(static_cast<unsigned char>(c)) ? c : util::BLANK);
}

void flush_output() {
    if (output_length == 0 || output_broken) return;
    const std::size_t length = output_length;
    output_length = 0;
    if (!current_terminal().write_bytes(output_buffer.data(), length)) {
        output_broken = true;
        finish_run(1, "the terminal cannot be written to");
    }
}

ReadStatus read_input(unsigned char& byte, int32_t timeout_ms) {
    flush_output();
    return current_terminal().read_byte(byte, timeout_ms);
}

bool window_is_large_enough() {
    const WindowSize size = current_terminal().window_size();
    return !size.known || (size.columns >= MIN_COLUMNS && size.rows >= MIN_ROWS);
}

}  // namespace dorb::console
