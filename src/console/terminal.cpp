#include "console/terminal.h"

#include <array>
#include <cstdlib>

#include "console/end_of_run.h"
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

void flush_at_exit() {
    flush_output();
}

void put_character(char c) {
    static const bool flush_registered = std::atexit(flush_at_exit) == 0;
    (void)flush_registered;
    remember_output(c);
    if (output_length + util::UTF8_MAX_PER_CHARACTER > output_buffer.size()) flush_output();
    output_length +=
        util::cp437_to_utf8(static_cast<unsigned char>(c), &output_buffer[output_length]);
}

}  // namespace

Terminal& current_terminal() {
    return terminal != nullptr ? *terminal : real_terminal();
}

void set_terminal(Terminal& next) {
    flush_output();
    terminal = &next;
}

void write_output(util::TextView bytes) {
    for (char c : bytes) put_character(c);
}

void write_text(util::TextView text) {
    for (char c : text)
        put_character(util::is_printable(static_cast<unsigned char>(c)) ? c : util::BLANK);
}

void flush_output() {
    if (output_length == 0 || output_broken) return;
    const std::size_t length = output_length;
    output_length = 0;
    if (!current_terminal().write_bytes(output_buffer.data(), length)) {
        output_broken = true;
        finish_run(1);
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
