/*
 * Gathers outgoing bytes in the current terminal's buffer, turning code page 437 characters into
 * the terminal's character set on the way. The free functions pass each call to the terminal last
 * given to set_terminal; apart from flush_output they need one to be set. Each character is shown
 * to the screen memory before it is encoded, so the memory holds code page 437 whatever the
 * terminal receives. The buffer empties when it fills, before a read, when the terminal is
 * exchanged and at exit.
 */
#include "console/terminal.h"

#include <cstdlib>

#include "console/narrow_code_page.h"
#include "util/code_page.h"

namespace dorb::console {

namespace {

Terminal* terminal = nullptr;

void flush_at_exit() {
    flush_output();
}

}  // namespace

void Terminal::put_character(char c) {
    remember(c);
    if (output_length_ + util::UTF8_MAX_PER_CHARACTER > output_buffer_.size()) flush_output();
    output_length_ +=
        util::cp437_to_utf8(static_cast<unsigned char>(c), &output_buffer_[output_length_]);
}

// Once the output is broken, flush_output returns without emptying the buffer; the second test
// then drops the byte instead of writing past the end.
void Terminal::put_byte(char c) {
    if (output_length_ == output_buffer_.size()) flush_output();
    if (output_length_ < output_buffer_.size()) output_buffer_[output_length_++] = c;
}

// An 8-bit terminal: each call leaves the terminal in its own character set again, so nothing
// that follows (a signal's last words, the shell) is drawn in lines.
void Terminal::put_narrow(util::TextView bytes, bool blank_controls) {
    // Switching sequences go out only where the kind of character changes: ten line characters in
    // a row cost one switch on, ten bytes and one switch off.
    bool line_drawing = false;
    for (char c : bytes) {
        if (blank_controls && !util::is_printable(static_cast<unsigned char>(c))) c = util::BLANK;
        remember(c);
        const NarrowForm form = narrow_form(static_cast<unsigned char>(c), character_set_);
        if (form.line_drawing != line_drawing) {
            line_drawing = form.line_drawing;
            for (char s : line_drawing ? LINE_DRAWING_ON : LINE_DRAWING_OFF) put_byte(s);
        }
        put_byte(form.byte);
    }
    if (line_drawing)
        for (char s : LINE_DRAWING_OFF) put_byte(s);
}

void Terminal::set_character_set(CharacterSet set) {
    character_set_ = set;
    key_decoder_.take_latin1(set == CharacterSet::latin1);
}

void Terminal::write_output(util::TextView bytes) {
    if (character_set_ != CharacterSet::utf8) return put_narrow(bytes, false);
    for (char c : bytes) put_character(c);
}

void Terminal::write_text(util::TextView text) {
    if (character_set_ != CharacterSet::utf8) return put_narrow(text, true);
    for (char c : text)
        put_character(util::is_printable(static_cast<unsigned char>(c)) ? c : util::BLANK);
}

void Terminal::flush_output() {
    if (output_length_ == 0 || output_broken_) return;
    const std::size_t length = output_length_;
    // The length is cleared before the write and output_broken_ is set before finish_run, which
    // flushes again; that inner flush then returns at once instead of failing a second time.
    output_length_ = 0;
    if (!write_bytes(output_buffer_.data(), length)) {
        output_broken_ = true;
        finish_run(1, "the terminal cannot be written to");
    }
}

// An unknown size passes, so redirected output is not refused; 80 x 24 passes, 79 x 24 does not.
bool Terminal::window_is_large_enough() {
    const WindowSize size = window_size();
    return !size.known || (size.columns >= MIN_COLUMNS && size.rows >= MIN_ROWS);
}

Terminal& current_terminal() {
    return *terminal;
}

Terminal* set_terminal(Terminal* next) {
    // Output still buffered when the program exits goes out then.
    static const bool flush_registered = std::atexit(flush_at_exit) == 0;
    (void)flush_registered;
    // Must come before the exchange: each terminal has its own buffer, and the exit handler
    // reaches only the one that is current then.
    flush_output();
    Terminal* const previous = terminal;
    terminal = next;
    return previous;
}

void set_character_set(CharacterSet set) {
    terminal->set_character_set(set);
}

void write_output(util::TextView bytes) {
    terminal->write_output(bytes);
}

void write_text(util::TextView text) {
    terminal->write_text(text);
}

void flush_output() {
    // There is no terminal during the first set_terminal call, nor at exit once the last
    // TerminalInUse has put back none.
    if (terminal != nullptr) terminal->flush_output();
}

ReadStatus read_input(unsigned char& byte, int32_t timeout_ms) {
    terminal->flush_output();
    return terminal->read_byte(byte, timeout_ms);
}

bool window_is_large_enough() {
    return terminal->window_is_large_enough();
}

}  // namespace dorb::console
