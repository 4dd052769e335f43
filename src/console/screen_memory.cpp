/*
 * Replays the console's output onto a grid of cells, so that the grid holds what a terminal would
 * show. Bytes enter through remember(), a state machine with three states: text goes to the cell
 * under the cursor, ESC opens a sequence, and its final byte carries it out. Cursor, look and
 * half-read parameters last from call to call, so a sequence may arrive in pieces, but the bytes
 * must come in output order. Rows are clamped and the grid does not scroll.
 */
#include "console/screen_memory.h"

#include <algorithm>

namespace dorb::console {

namespace {

constexpr char ESC = '\x1B';

int32_t clamp_column(int32_t column) {
    return std::clamp(column, 1, SCREEN_COLUMNS);
}
int32_t clamp_row(int32_t row) {
    return std::clamp(row, 1, SCREEN_ROWS);
}

}  // namespace

// Erasing fills with blanks on the current background, as terminals do.
void ScreenMemory::erase(int32_t row, int32_t from, int32_t to) {
    // Bold, blink and foreground go back to their defaults. Both ends are 1-based and inclusive,
    // and cells_ is indexed unchecked, so callers pass clamped values.
    Cell blank;
    blank.look.background = look_.background;
    for (int32_t c = from; c <= to; ++c)
        cells_[static_cast<std::size_t>(row - 1)][static_cast<std::size_t>(c - 1)] = blank;
}

void ScreenMemory::put_character(char byte) {
    // The wrap is delayed: filling the last column leaves column_ one past it, and the next
    // character moves down. On the bottom row the clamp keeps the row, so that character lands at
    // its start.
    if (column_ > SCREEN_COLUMNS) {
        column_ = 1;
        row_ = clamp_row(row_ + 1);
    }
    Cell& cell = cells_[static_cast<std::size_t>(row_ - 1)][static_cast<std::size_t>(column_ - 1)];
    cell.character = byte;
    cell.look = look_;
    ++column_;
}

void ScreenMemory::select_graphic_rendition() {
    // A sequence without parameters still runs once, with the 0 left by the clearing, and so
    // resets the look. With "1;33" the loop sets bold, then foreground 3.
    const int32_t count = std::max(parameter_count_, 1);
    for (int32_t i = 0; i < count; ++i) {
        const int32_t p = parameters_[static_cast<std::size_t>(i)];
        if (p == 0) {
            look_ = Look{};
        } else if (p == 1) {
            look_.bold = true;
        } else if (p == 5) {
            look_.blink = true;
        } else if (p == 22) {
            look_.bold = false;
        } else if (p == 25) {
            look_.blink = false;
        } else if (p >= 30 && p <= 37) {
            look_.foreground = static_cast<int8_t>(p - 30);
        } else if (p == 39) {
            look_.foreground = -1;
        } else if (p >= 40 && p <= 47) {
            look_.background = static_cast<int8_t>(p - 40);
        } else if (p == 49) {
            look_.background = -1;
        }
    }
}

void ScreenMemory::run_sequence(char final_byte) {
    // An absent parameter reads as 0. Moves take that as 1 through count, while J and K need the
    // raw value, where 0 means from the cursor onwards.
    const int32_t first = parameters_[0];
    const int32_t count = first > 0 ? first : 1;
    // A pending wrap leaves column_ outside the grid, so moves and erasing start from the last
    // real column.
    const int32_t column = clamp_column(column_);
    switch (final_byte) {
        case 'H':
        case 'f':
            row_ = clamp_row(count);
            column_ = clamp_column(parameters_[1] > 0 ? parameters_[1] : 1);
            break;
        case 'A':
            row_ = clamp_row(row_ - count);
            break;
        case 'B':
            row_ = clamp_row(row_ + count);
            break;
        case 'C':
            column_ = clamp_column(column + count);
            break;
        case 'D':
            column_ = clamp_column(column - count);
            break;
        case 's':
            // Saved unclamped, so a pending wrap survives saving and restoring.
            saved_column_ = column_;
            saved_row_ = row_;
            break;
        case 'u':
            column_ = saved_column_;
            row_ = saved_row_;
            break;
        case 'J':
            for (int32_t r = 1; r <= SCREEN_ROWS; ++r) {
                const bool before = r<row_, after = r> row_;
                if ((first == 0 && before) || (first == 1 && after)) continue;
                const int32_t from = first == 0 && r == row_ ? column : 1;
                const int32_t to = first == 1 && r == row_ ? column : SCREEN_COLUMNS;
                erase(r, from, to);
            }
            break;
        case 'K':
            erase(row_, first == 0 ? column : 1, first == 1 ? column : SCREEN_COLUMNS);
            break;
        case 'm':
            select_graphic_rendition();
            break;
        default:
            break;
    }
}

void ScreenMemory::take_in_sequence(char byte) {
    if (byte >= '0' && byte <= '9') {
        if (parameter_count_ == 0) parameter_count_ = 1;
        int32_t& p = parameters_[static_cast<std::size_t>(parameter_count_ - 1)];
        // The limit prevents overflow: 999 can still grow to 9999, and further digits are dropped.
        if (p < 1000) p = p * 10 + (byte - '0');
    } else if (byte == ';') {
        if (parameter_count_ == 0) parameter_count_ = 1;
        if (parameter_count_ < MAX_PARAMETERS) ++parameter_count_;
    } else if (byte == '?') {
        private_sequence_ = true;
    } else if (byte >= 0x40 && byte <= 0x7E) {
        // A private sequence, such as the one that shows the cursor, is read to its end without
        // touching the grid.
        if (!private_sequence_) run_sequence(byte);
        state_ = State::text;
    }
}

// Called for every byte of output: the sequence handling is inlined into it.
[[gnu::flatten]] void ScreenMemory::remember(char byte) {
    switch (state_) {
        case State::text:
            if (byte == ESC) {
                state_ = State::escape;
            } else if (byte == '\r') {
                column_ = 1;
            } else if (byte == '\n') {
                column_ = 1;
                row_ = clamp_row(row_ + 1);
            } else if (byte == '\b') {
                column_ = clamp_column(column_ - 1);
            } else if (static_cast<unsigned char>(byte) >= 32 && byte != '\x7F') {
                put_character(byte);
            }
            return;
        case State::escape:
            state_ = byte == '[' ? State::sequence : State::text;
            parameters_.fill(0);
            parameter_count_ = 0;
            private_sequence_ = false;
            return;
        case State::sequence:
            take_in_sequence(byte);
            return;
    }
}

}  // namespace dorb::console
