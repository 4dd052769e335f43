/*
 * Follows the console's output one byte at a time and keeps a picture of the screen from which it
 * can be drawn again. remember_output is a small parser with three states: plain text goes to
 * put_character, while a control sequence is collected by take_in_sequence and carried out by
 * run_sequence on its final byte. The cells, cursor, current look and half-read sequence live in
 * one global Memory, so bytes must come in the order they are sent. repaint_screen reads that
 * picture back and turns it into cursor moves, looks and characters.
 */
#include "console/screen_memory.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "console/screen_output.h"
#include "console/terminal.h"
#include "console/two_digits.h"

namespace dorb::console {

namespace {

constexpr char ESC = '\x1B';
constexpr int32_t MAX_PARAMETERS = 4;

struct Look {
    bool bold = false;
    bool blink = false;
    int8_t foreground = -1;  // ANSI colour index; -1 the terminal's default
    int8_t background = -1;
    friend bool operator==(const Look&, const Look&) = default;
};

struct Cell {
    char character = ' ';
    Look look;
};

// After ESC the parser is in escape; a '[' leads on to sequence, which lasts until a final byte
// brings it back to text.
enum class State { text, escape, sequence };

struct Memory {
    std::array<std::array<Cell, SCREEN_COLUMNS>, SCREEN_ROWS> cells{};
    // Column SCREEN_COLUMNS + 1: the last column was written and the next character wraps.
    int32_t column = 1;
    int32_t row = 1;
    int32_t saved_column = 1;
    int32_t saved_row = 1;
    Look look;
    State state = State::text;
    std::array<int32_t, MAX_PARAMETERS> parameters{};
    int32_t parameter_count = 0;
    bool private_sequence = false;
};

Memory memory;
// Set while the memory's own output goes out, which it must not take in again.
bool replaying = false;

// Also turns the waiting-to-wrap column 81 into 80, the last column that can index a cell or be
// sent as a position.
int32_t clamp_column(int32_t column) {
    return std::clamp(column, 1, SCREEN_COLUMNS);
}
int32_t clamp_row(int32_t row) {
    return std::clamp(row, 1, SCREEN_ROWS);
}

// Erasing fills with blanks on the current background, as terminals do.
void erase(int32_t row, int32_t from, int32_t to) {
    // Row and columns are 1-based and both ends are included; nothing is checked here, so callers
    // must pass values already within the screen.
    Cell blank;
    blank.look.background = memory.look.background;
    for (int32_t c = from; c <= to; ++c)
        memory.cells[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(c - 1)] = blank;
}

void put_character(char byte) {
    // The wrap is put off until another character comes, so a text that ends exactly in column 80
    // leaves the cursor on its own row.
    if (memory.column > SCREEN_COLUMNS) {
        memory.column = 1;
        memory.row = clamp_row(memory.row + 1);
    }
    Cell& cell = memory.cells[static_cast<std::size_t>(memory.row - 1)]
                             [static_cast<std::size_t>(memory.column - 1)];
    cell.character = byte;
    cell.look = memory.look;
    ++memory.column;
}

void select_graphic_rendition() {
    // A bare "ESC[m" has no parameters but still means reset, so one pass is made over the zeroed
    // first entry. Parameters apply from left to right: "0;1;37" resets, turns bold on and then
    // sets foreground 7.
    const int32_t count = std::max(memory.parameter_count, 1);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t p = memory.parameters[static_cast<std::size_t>(i)];
        if (p == 0) {
            memory.look = Look{};
        } else if (p == 1) {
            memory.look.bold = true;
        } else if (p == 5) {
            memory.look.blink = true;
        } else if (p == 22) {
            memory.look.bold = false;
        } else if (p == 25) {
            memory.look.blink = false;
        } else if (p >= 30 && p <= 37) {
            memory.look.foreground = static_cast<int8_t>(p - 30);
        } else if (p == 39) {
            memory.look.foreground = -1;
        } else if (p >= 40 && p <= 47) {
            memory.look.background = static_cast<int8_t>(p - 40);
        } else if (p == 49) {
            memory.look.background = -1;
        }
    }
}

void run_sequence(char final_byte) {
    const int32_t first = memory.parameters[0];
    // For moves and positions a missing or zero parameter counts as 1. The erase cases test first
    // itself, because there 0 has a meaning of its own.
    const int32_t count = first > 0 ? first : 1;
    // Relative moves and erasing start from a real cell: with a wrap pending at column 81, moving
    // left by 1 gives 79.
    const int32_t column = clamp_column(memory.column);
    switch (final_byte) {
        case 'H':
        case 'f':
            // The row comes first in the sequence: "ESC[05;12H" sets row 5 and column 12.
            memory.row = clamp_row(count);
            memory.column = clamp_column(memory.parameters[1] > 0 ? memory.parameters[1] : 1);
            break;
        case 'A':
            memory.row = clamp_row(memory.row - count);
            break;
        case 'B':
            memory.row = clamp_row(memory.row + count);
            break;
        case 'C':
            memory.column = clamp_column(column + count);
            break;
        case 'D':
            memory.column = clamp_column(column - count);
            break;
        case 's':
            // Stored unclamped, so a pending wrap comes back with 'u'; repaint_screen clamps the
            // value before it sends it.
            memory.saved_column = memory.column;
            memory.saved_row = memory.row;
            break;
        case 'u':
            memory.column = memory.saved_column;
            memory.row = memory.saved_row;
            break;
        case 'J':
            for (int32_t r = 1; r <= SCREEN_ROWS; ++r) {
                // With 0 the rows above the cursor are kept, with 1 the rows below; another value,
                // such as 2, erases everything. For 0 with the cursor at row 5, column 12, row 5
                // loses columns 12 to 80 and rows 6 to 24 go completely. The cursor does not move.
                const bool before = r<memory.row, after = r> memory.row;
                if ((first == 0 && before) || (first == 1 && after)) continue;
                const int32_t from = first == 0 && r == memory.row ? column : 1;
                const int32_t to = first == 1 && r == memory.row ? column : SCREEN_COLUMNS;
                erase(r, from, to);
            }
            break;
        case 'K':
            erase(memory.row, first == 0 ? column : 1, first == 1 ? column : SCREEN_COLUMNS);
            break;
        case 'm':
            select_graphic_rendition();
            break;
        default:
            break;
    }
}

void take_in_sequence(char byte) {
    if (byte >= '0' && byte <= '9') {
        if (memory.parameter_count == 0) memory.parameter_count = 1;
        int32_t& p = memory.parameters[static_cast<std::size_t>(memory.parameter_count - 1)];
        // Stops growing at four digits (at most 9999), so a long run of digits cannot overflow and
        // the sums in run_sequence stay small.
        if (p < 1000) p = p * 10 + (byte - '0');
    } else if (byte == ';') {
        if (memory.parameter_count == 0) memory.parameter_count = 1;
        if (memory.parameter_count < MAX_PARAMETERS) ++memory.parameter_count;
    } else if (byte == '?') {
        memory.private_sequence = true;
    } else if (byte >= 0x40 && byte <= 0x7E) {
        // A sequence with '?', such as "ESC[?25h", is read to its end but has no effect on the
        // cells or the cursor.
        if (!memory.private_sequence) run_sequence(byte);
        memory.state = State::text;
    }
}

void send_position(int32_t column, int32_t row) {
    // The digits go to offsets 2 and 5; the length of 8 leaves out the terminating zero.
    char sequence[] = "\x1B[rr;ccH";
    put_two_digits(row, sequence + 2);
    put_two_digits(column, sequence + 5);
    write_output({sequence, 8});
}

void send_look(const Look& look) {
    // The reset comes first because the codes below only switch things on; bold, blink or a colour
    // of the previous look would otherwise stay.
    write_output("\x1B[0m");
    if (look.bold) write_output("\x1B[1m");
    if (look.blink) write_output("\x1B[5m");
    char colour[] = "\x1B[3xm";
    if (look.foreground >= 0) {
        colour[3] = static_cast<char>('0' + look.foreground);
        write_output({colour, 5});
    }
    if (look.background >= 0) {
        // The same buffer serves both colours, so the leading digit changes from 3 to 4 after the
        // foreground is sent: background 4 becomes "ESC[44m".
        colour[2] = '4';
        colour[3] = static_cast<char>('0' + look.background);
        write_output({colour, 5});
    }
}

}  // namespace

void remember_output(char byte) {
    if (replaying) return;
    switch (memory.state) {
        case State::text:
            if (byte == ESC) {
                memory.state = State::escape;
            } else if (byte == '\r') {
                memory.column = 1;
            } else if (byte == '\n') {
                // A newline also returns to column 1. RawModeGuard leaves the output flags as they
                // were, so the usual translation of NL to CR NL still applies if it was on.
                memory.column = 1;
                memory.row = clamp_row(memory.row + 1);
            } else if (byte == '\b') {
                memory.column = clamp_column(memory.column - 1);
            } else if (static_cast<unsigned char>(byte) >= 32 && byte != '\x7F') {
                // Bytes from 128 up, such as the box characters, take one cell each; the unsigned
                // cast in the test keeps them from looking like control codes where char is
                // signed.
                put_character(byte);
            }
            return;
        case State::escape:
            // Whatever follows ESC is swallowed; if it is not '[', the escape ends without effect.
            memory.state = byte == '[' ? State::sequence : State::text;
            // Parameters left out must read as 0, or "ESC[K" would act on a number from the
            // sequence before it.
            memory.parameters.fill(0);
            memory.parameter_count = 0;
            memory.private_sequence = false;
            return;
        case State::sequence:
            take_in_sequence(byte);
            return;
    }
}

void repaint_screen() {
    replaying = true;
    write_output("\x1B[0m\x1B[2J");
    // Equals the look just set by the reset, so cells in the default look need no codes until the
    // first different one.
    Look sent;
    for (int32_t r = 1; r <= SCREEN_ROWS; ++r) {
        // Each row is addressed afresh, so the repaint does not depend on the terminal wrapping
        // after column 80.
        send_position(1, r);
        for (const Cell& cell : memory.cells[static_cast<std::size_t>(r - 1)]) {
            if (!(cell.look == sent)) {
                send_look(cell.look);
                sent = cell.look;
            }
            write_output({&cell.character, 1});
        }
    }
    // The saved position is set again first, because saving requires moving the cursor there; the
    // real look and position must therefore come last.
    send_position(clamp_column(memory.saved_column), memory.saved_row);
    write_output("\x1B[s");
    send_look(memory.look);
    send_position(clamp_column(memory.column), memory.row);
    replaying = false;
    flush_output();
}

void show_window_too_small() {
    replaying = true;
    write_output("\x1B[0m\x1B[2J\x1B[01;01H");
    write_output(WINDOW_TOO_SMALL_MESSAGE);
    replaying = false;
    flush_output();
}

void forget_screen() {
    // This resets the parser too, so a half-read sequence is dropped along with the cells, the
    // look and the saved position.
    memory = Memory{};
}

}  // namespace dorb::console
