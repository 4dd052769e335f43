// The screen put back from the terminal's screen memory.
#include <algorithm>

#include "console/screen_memory.h"
#include "console/terminal.h"
#include "console/two_digits.h"

namespace dorb::console {

namespace {

using Look = ScreenMemory::Look;

// Columns past the last are sent as 80, since the cursor cannot stand further right: column 81,
// row 5 goes out as ESC[05;80H. The length 8 leaves out the literal's closing zero.
void send_position(Terminal& terminal, int32_t column, int32_t row) {
    char sequence[] = "\x1B[rr;ccH";
    put_two_digits(row, sequence + 2);
    put_two_digits(std::min(column, SCREEN_COLUMNS), sequence + 5);
    terminal.write_output({sequence, 8});
}

// Starts from a reset because bold and blink are only ever switched on here; a negative colour
// sends nothing and so keeps the terminal's default.
void send_look(Terminal& terminal, const Look& look) {
    terminal.write_output("\x1B[0m");
    if (look.bold) terminal.write_output("\x1B[1m");
    if (look.blink) terminal.write_output("\x1B[5m");
    char colour[] = "\x1B[3xm";
    if (look.foreground >= 0) {
        colour[3] = static_cast<char>('0' + look.foreground);
        terminal.write_output({colour, 5});
    }
    if (look.background >= 0) {
        colour[2] = '4';
        colour[3] = static_cast<char>('0' + look.background);
        terminal.write_output({colour, 5});
    }
}

}  // namespace

void Terminal::repaint_screen() {
    const ScreenMemory& memory = screen_memory_;
    replaying_ = true;
    write_output("\x1B[0m\x1B[2J");
    // Cells equal to a default Look get no sequence until another look has been sent; they rely on
    // the reset above.
    Look sent;
    for (int32_t r = 1; r <= SCREEN_ROWS; ++r) {
        send_position(*this, 1, r);
        for (const ScreenMemory::Cell& cell : memory.row(r)) {
            if (!(cell.look == sent)) {
                send_look(*this, cell.look);
                sent = cell.look;
            }
            write_output({&cell.character, 1});
        }
    }
    // The saved position has to be set up again before the cursor goes to its real place, because
    // saving means moving there first.
    send_position(*this, memory.saved_column(), memory.saved_row());
    write_output("\x1B[s");
    send_look(*this, memory.look());
    send_position(*this, memory.column(), memory.row_of_cursor());
    replaying_ = false;
    flush_output();
}

// With replaying_ set the message bypasses the screen memory, so repaint_screen can still bring
// the old screen back.
void Terminal::show_window_too_small() {
    replaying_ = true;
    write_output("\x1B[0m\x1B[2J\x1B[01;01H");
    write_output(WINDOW_TOO_SMALL_MESSAGE);
    replaying_ = false;
    flush_output();
}

}  // namespace dorb::console
