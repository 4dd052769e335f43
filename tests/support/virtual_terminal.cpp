/*
 * Puts a scripted terminal in the console's place and passes the bytes it receives to libvterm, so
 * that tests can read the resulting picture as well as the raw output. Keys go the other way:
 * type(), press() and send_bytes() queue bytes that the console later reads. Output arrives
 * through feed(), which rewrites two cursor sequences and keeps its parsing state between calls.
 * Queries flush the console first, as text still in its buffer has not reached the emulator, and
 * convert between 1-based positions and libvterm's 0-based ones. The constructor saves the
 * previous terminal and the destructor restores it, so nested instances must end in reverse order.
 */
#include "support/virtual_terminal.h"

#include <vterm.h>

#include "console/terminal.h"

namespace dorb::test {

// The views point at string literals and stay valid for the whole run. The switch has no default,
// which lets a compiler warn when a new Key has no bytes here.
std::string_view key_bytes(Key key) {
    switch (key) {
        case Key::Enter:
            return "\r";
        case Key::Escape:
            return "\x1B";
        case Key::Tab:
            return "\t";
        case Key::ShiftTab:
            return "\x1B[Z";
        case Key::Backspace:
            return "\x7F";
        case Key::Up:
            return "\x1B[A";
        case Key::Down:
            return "\x1B[B";
        case Key::Left:
            return "\x1B[D";
        case Key::Right:
            return "\x1B[C";
        case Key::Home:
            return "\x1B[H";
        case Key::End:
            return "\x1B[F";
        case Key::Ins:
            return "\x1B[2~";
        case Key::Del:
            return "\x1B[3~";
        case Key::PageUp:
            return "\x1B[5~";
        case Key::PageDown:
            return "\x1B[6~";
        // The literal is split because c is a hex digit: written together, the escape would run on
        // and be read as 0x1BC.
        case Key::AltC:
            return "\x1B"
                   "c";
        case Key::F1:
            return "\x1BOP";
        case Key::F2:
            return "\x1BOQ";
        case Key::F3:
            return "\x1BOR";
        case Key::F4:
            return "\x1BOS";
        case Key::F5:
            // From F5 on the form changes from ESC O and a letter to a number and a tilde. The
            // numbers are not continuous: 16 is left out between F5 and F6.
            return "\x1B[15~";
        case Key::F6:
            return "\x1B[17~";
        case Key::F7:
            return "\x1B[18~";
        case Key::F8:
            return "\x1B[19~";
        case Key::F9:
            return "\x1B[20~";
        case Key::F10:
            return "\x1B[21~";
    }
    return "";
}

// screen_ is obtained from vterm_, so vterm_ has to stay declared before it in the class. libvterm
// takes rows first, the reverse of this constructor.
VirtualTerminal::VirtualTerminal(int32_t columns, int32_t rows)
    : vterm_(vterm_new(rows, columns)),
      screen_(vterm_obtain_screen(vterm_)),
      columns_(columns),
      rows_(rows) {
    // Without this, the three bytes of a box-drawing character would not be decoded as one
    // character.
    vterm_set_utf8(vterm_, 1);
    vterm_screen_reset(screen_, 1);
    scripted_.set_window_size(columns, rows);
    // The listener is in place before the console can write to this terminal, so the emulator
    // misses no output.
    scripted_.set_listener(&VirtualTerminal::feed, this);
    previous_ = console::set_terminal(&scripted_);
}

VirtualTerminal::~VirtualTerminal() {
    // The console must let go of this terminal before the emulator is freed, because feed() writes
    // into it.
    console::set_terminal(previous_);
    vterm_free(vterm_);
}

// libvterm takes ESC [ s for setting margins and ignores ESC [ u; the terminals the program
// runs on (xterm, tmux, the Linux console) save and restore the cursor, as ESC 7 and ESC 8 do.
void VirtualTerminal::feed(void* context, const char* data, std::size_t size) {
    // The listener is a plain function with a context pointer; the constructor passed this as the
    // context.
    auto* self = static_cast<VirtualTerminal*>(context);
    // Once a key has been asked for beyond the script, output is dropped here, which freezes the
    // emulator's picture.
    if (self->hold_at_end_of_script_ && self->scripted_.exhausted()) return;
    VTerm* vt = self->vterm_;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        // ESC and ESC [ are held back until the next byte decides. ESC [ s goes out as ESC 7; for
        // ESC [ 36m, the held two bytes and the 3 go out together and the rest follows unchanged.
        // The state is a member because a sequence may be split over two calls.
        switch (self->escape_state_) {
            case EscapeState::none:
                if (c == '\x1B') {
                    self->escape_state_ = EscapeState::escape;
                } else {
                    vterm_input_write(vt, &c, 1);
                }
                break;
            case EscapeState::escape:
                if (c == '[') {
                    self->escape_state_ = EscapeState::csi;
                } else {
                    vterm_input_write(vt, "\x1B", 1);
                    // After two ESC in a row the first is passed on and the second stays held, as
                    // it may itself begin a sequence.
                    if (c != '\x1B') {
                        vterm_input_write(vt, &c, 1);
                        self->escape_state_ = EscapeState::none;
                    }
                }
                break;
            case EscapeState::csi:
                if (c == 's') {
                    vterm_input_write(vt,
                                      "\x1B"
                                      "7",
                                      2);
                } else if (c == 'u') {
                    vterm_input_write(vt,
                                      "\x1B"
                                      "8",
                                      2);
                } else {
                    vterm_input_write(vt, "\x1B[", 2);
                    vterm_input_write(vt, &c, 1);
                }
                self->escape_state_ = EscapeState::none;
                break;
        }
    }
}

void VirtualTerminal::type(std::string_view text) {
    scripted_.queue_input(text);
}

void VirtualTerminal::press(Key key, int32_t times) {
    for (int32_t i = 0; i < times; ++i) {
        scripted_.queue_input(key_bytes(key));
        // A person pauses after Escape, so it is never read as the start of a sequence.
        if (key == Key::Escape) scripted_.queue_pause();
    }
}

// Unlike press(Key::Escape), this queues no pause, so an ESC among the bytes can be read as the
// start of a sequence.
void VirtualTerminal::send_bytes(std::string_view bytes) {
    scripted_.queue_input(bytes);
}

void VirtualTerminal::set_input_is_terminal(bool is_terminal) {
    scripted_.set_input_is_terminal(is_terminal);
}

// Stops at the right edge, so fewer than length cells may come back, and the byte count can exceed
// the cell count because the result is UTF-8. Though const, it may change the emulator, since the
// flush runs feed().
std::string VirtualTerminal::text(int32_t column, int32_t row, int32_t length) const {
    console::flush_output();
    std::string result;
    for (int32_t c = column; c < column + length && c <= columns_; ++c) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(screen_, VTermPos{row - 1, c - 1}, &cell);
        // A cell never written counts as a blank, which keeps later characters in their columns.
        if (cell.chars[0] == 0) {
            result += ' ';
            continue;
        }
        // A cell can hold a base character with combining marks; the list ends at a zero or when
        // the array is full.
        for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i] != 0; ++i) {
            const uint32_t cp = cell.chars[i];
            if (cp < 0x80) {
                result += static_cast<char>(cp);
            } else if (cp < 0x800) {
                result += static_cast<char>(0xC0 | (cp >> 6));
                result += static_cast<char>(0x80 | (cp & 0x3F));
            } else {
                // Three-byte form: U+2500, the horizontal line, becomes E2 94 80.
                result += static_cast<char>(0xE0 | (cp >> 12));
                result += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                result += static_cast<char>(0x80 | (cp & 0x3F));
            }
        }
    }
    return result;
}

std::string VirtualTerminal::row(int32_t row) const {
    std::string line = text(1, row, columns_);
    // On an all-blank row the search gives npos, and npos + 1 wraps to 0, so the whole line is
    // erased.
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

Cell VirtualTerminal::cell(int32_t column, int32_t row) const {
    console::flush_output();
    VTermScreenCell raw{};
    vterm_screen_get_cell(screen_, VTermPos{row - 1, column - 1}, &raw);
    Cell result;
    // text() would give a blank for a cell never written; the test on the raw cell keeps it apart
    // as "".
    result.text = raw.chars[0] == 0 ? std::string() : text(column, row, 1);
    // Default and RGB colours leave the index at -1.
    if (VTERM_COLOR_IS_INDEXED(&raw.fg) && !VTERM_COLOR_IS_DEFAULT_FG(&raw.fg))
        result.foreground = raw.fg.indexed.idx;
    if (VTERM_COLOR_IS_INDEXED(&raw.bg) && !VTERM_COLOR_IS_DEFAULT_BG(&raw.bg))
        result.background = raw.bg.indexed.idx;
    result.bold = raw.attrs.bold != 0;
    result.blink = raw.attrs.blink != 0;
    result.reverse = raw.attrs.reverse != 0;
    return result;
}

Position VirtualTerminal::cursor() const {
    console::flush_output();
    VTermPos position{};
    vterm_state_get_cursorpos(vterm_obtain_state(vterm_), &position);
    return {position.col + 1, position.row + 1};
}

std::string VirtualTerminal::dump() const {
    std::string all;
    for (int32_t r = 1; r <= rows_; ++r) {
        // Pads the one-digit numbers so that the bars line up with those of rows 10 and up.
        if (r < 10) all += ' ';
        all += std::to_string(r) + '|';
        all += row(r);
        all += '\n';
    }
    return all;
}

std::string_view VirtualTerminal::output() const {
    console::flush_output();
    return scripted_.output();
}

void VirtualTerminal::clear_output() {
    // Flushed first, or text written before the clear would turn up in the output after it.
    console::flush_output();
    scripted_.clear_output();
}

int32_t VirtualTerminal::write_count() const {
    // Output still buffered is sent first and so is included in the count.
    console::flush_output();
    return scripted_.write_count();
}

}  // namespace dorb::test
