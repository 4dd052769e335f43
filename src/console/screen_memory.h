#pragma once
// What the program's output has put on the screen, cell by cell, so that the screen can be put
// back when the terminal has lost it (a resized window). It is fed every byte the console sends
// and follows the control sequences the console itself sends: cursor moves, erasing, colours.

#include <array>
#include <cstdint>

#include "console/screen_size.h"

namespace dorb::console {

class ScreenMemory {
  public:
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

    using Row = std::array<Cell, SCREEN_COLUMNS>;

    // One byte of output (code page 437), in the order the console sends them.
    void remember(char byte);

    // Rows 1..SCREEN_ROWS.
    const Row& row(int32_t row) const { return cells_[static_cast<std::size_t>(row - 1)]; }
    // The cursor, and the one saved (ESC [ s), as 1-based columns and rows.
    int32_t column() const { return column_; }
    int32_t row_of_cursor() const { return row_; }
    int32_t saved_column() const { return saved_column_; }
    int32_t saved_row() const { return saved_row_; }
    const Look& look() const { return look_; }

  private:
    static constexpr int32_t MAX_PARAMETERS = 4;
    enum class State { text, escape, sequence };

    void erase(int32_t row, int32_t from, int32_t to);
    void put_character(char byte);
    void select_graphic_rendition();
    void run_sequence(char final_byte);
    void take_in_sequence(char byte);

    std::array<Row, SCREEN_ROWS> cells_{};
    // Column SCREEN_COLUMNS + 1: the last column was written and the next character wraps.
    int32_t column_ = 1;
    int32_t row_ = 1;
    int32_t saved_column_ = 1;
    int32_t saved_row_ = 1;
    Look look_;
    State state_ = State::text;
    std::array<int32_t, MAX_PARAMETERS> parameters_{};
    int32_t parameter_count_ = 0;
    bool private_sequence_ = false;
};

}  // namespace dorb::console
