/*
 * Turns cursor moves, positioned text, erasing and line drawing into bytes for the terminal.
 * Nearly all of it rests on CURSOR, which takes two positive numbers as an absolute position and
 * otherwise moves relative to a cursor whose place is not known here. CLS therefore has two ways
 * for most modes: with an absolute anchor it addresses rows directly, and without one it saves the
 * cursor, works by relative steps and restores it. Text goes out through write_text and control
 * sequences through write_output.
 */
#include "console/screen_output.h"

#include <array>

#include "console/terminal.h"
#include "console/two_digits.h"

namespace dorb::console {

namespace {

// Clears from the cursor's own cell to the end of the line and leaves the cursor where it is,
// which the callers rely on.
constexpr char ERASE_TO_END_OF_LINE[] = "\x1B[0K";

using Line = std::array<char, SCREEN_COLUMNS>;

constexpr Line line_of(char c) {
    Line line{};
    line.fill(c);
    return line;
}

// Blank runs and horizontal lines are cut from a line of a screen's width.
constexpr Line BLANK_LINE = line_of(' ');
constexpr Line HORIZONTAL_LINE = line_of(BOX_HORIZONTAL);

util::TextView run_of(const Line& line, int32_t length) {
    // A length of zero or less gives an empty view, so callers can pass a computed width without
    // checking it. Longer runs are cut to the screen's width, the size of the line behind the
    // view.
    if (length <= 0) return {line.data(), 0};
    const std::size_t n = length < SCREEN_COLUMNS ? static_cast<std::size_t>(length)
                                                  : static_cast<std::size_t>(SCREEN_COLUMNS);
    return {line.data(), n};
}

util::TextView blanks(int32_t length) {
    return run_of(BLANK_LINE, length);
}

// One box character.
util::TextView single(const char& box_character) {
    // The view points at the caller's character, hence the reference parameter: a copy would be
    // gone once this returns.
    return {&box_character, 1};
}

// The program's own control sequence at a position (PUTSCREEN would blank its ESC).
void put_sequence(int32_t column, int32_t row, util::TextView sequence) {
    CURSOR(column, row);
    write_output(sequence);
}

void move_relative(int32_t count, char direction) {
    // The digits go to offsets 2 and 3 and the direction letter to offset 4. The length 5 leaves
    // out the terminating zero.
    char sequence[] = "\x1B[xxc";
    put_two_digits(count, sequence + 2);
    sequence[4] = direction;
    write_output({sequence, 5});
}

// Blanks the cells from the cursor leftwards to column 1. The cursor's column is not known, so
// the sweep runs a screen's width; at column 1 the terminal holds the cursor where it is.
void blank_leftwards() {
    for (int32_t i = 0; i < SCREEN_COLUMNS; ++i) {
        // Writing the blank moves the cursor one to the right, so two steps back make one to the
        // left: from column 5 it goes to 6, then 4.
        PUTSCREEN(0, 0, blanks(1));
        CURSOR(-2, 0);
    }
}

}  // namespace

void CURSOR(int32_t column, int32_t row) {
    // Pairs that fit no branch send nothing: (0, 0) stays put, and so does a diagonal such as (-1,
    // 2).
    if (column > 0 && row > 0) {
        char sequence[] = "\x1B[xx;yyf";
        // The sequence wants the row before the column, the reverse of the parameters.
        put_two_digits(row, sequence + 2);
        put_two_digits(column, sequence + 5);
        write_output({sequence, 8});
    } else if (row == 0 && column > 0) {
        move_relative(column, 'C');
    } else if (row == 0 && column < 0) {
        move_relative(-column, 'D');
    } else if (column == 0 && row > 0) {
        move_relative(row, 'B');
    } else if (column == 0 && row < 0) {
        move_relative(-row, 'A');
    }
}

void PUTSCREEN(int32_t column, int32_t row, util::TextView text) {
    CURSOR(column, row);
    // With empty text the cursor has still been moved.
    if (text.size() > 0) write_text(text);
}

void SAVE_CURSOR() {
    // The terminal keeps one saved position. CLS without an absolute anchor overwrites it in
    // several modes, so a caller's own save does not last across such a call.
    write_output("\x1B[s");
}

void RESTORE_CURSOR() {
    write_output("\x1B[u");
}

void CLS(int32_t right, int32_t bottom, int32_t column, int32_t row, int32_t mode) {
    // Just the low 16 bits count, read as signed, so 0x10003 selects mode 3. A mode outside the
    // known range clears the whole screen.
    int32_t kind = static_cast<int16_t>(mode & 0xFFFF);
    if (kind < erase::SCREEN || kind > erase::TO_RIGHT) kind = erase::SCREEN;
    // This also decides what right and bottom mean: with an absolute anchor they are the last
    // column and row, otherwise a width and a height counted from the cursor.
    const bool positioned = column > 0 && row > 0;
    const bool to_line_end = right >= SCREEN_COLUMNS;

    switch (kind) {
        case erase::SCREEN:
            put_sequence(1, 1, "\x1B[2J");
            return;
        case erase::TO_ANCHOR:
            if (positioned) {
                // For anchor column 10, row 3, this clears rows 1 and 2, then ten blanks cover row
                // 3 up to and including the anchor.
                for (int32_t r = 1; r <= row - 1; ++r) put_sequence(1, r, ERASE_TO_END_OF_LINE);
                PUTSCREEN(1, row, blanks(column));
                CURSOR(column, row);
            } else {
                // Sweep left to column 1, then clear every line above.
                CURSOR(column, row);
                SAVE_CURSOR();
                blank_leftwards();
                for (int32_t i = 0; i < SCREEN_ROWS - 1; ++i) {
                    CURSOR(0, -1);
                    put_sequence(0, 0, ERASE_TO_END_OF_LINE);
                }
                RESTORE_CURSOR();
            }
            return;
        case erase::FROM_ANCHOR:
            if (positioned) {
                put_sequence(column, row, ERASE_TO_END_OF_LINE);
                for (int32_t r = row + 1; r <= SCREEN_ROWS; ++r)
                    put_sequence(1, r, ERASE_TO_END_OF_LINE);
                CURSOR(column, row);
            } else {
                CURSOR(column, row);
                // Saved after the relative move, so the restore ends at the anchor, as the
                // absolute branch does.
                SAVE_CURSOR();
                put_sequence(0, 0, ERASE_TO_END_OF_LINE);
                CURSOR(-SCREEN_COLUMNS, 0);
                for (int32_t i = 0; i < SCREEN_ROWS - 1; ++i) {
                    CURSOR(0, 1);
                    put_sequence(0, 0, ERASE_TO_END_OF_LINE);
                }
                RESTORE_CURSOR();
            }
            return;
        case erase::RECTANGLE:
            if (positioned) {
                for (int32_t r = row; r <= bottom; ++r) {
                    if (to_line_end) {
                        put_sequence(column, r, ERASE_TO_END_OF_LINE);
                    } else {
                        // Both edges are included: column 10 to right 14 gives 5 blanks.
                        PUTSCREEN(column, r, blanks(right - column + 1));
                    }
                }
                CURSOR(column, row);
            } else {
                CURSOR(column, row);
                SAVE_CURSOR();
                for (int32_t i = 0; i < bottom; ++i) {
                    if (to_line_end) {
                        put_sequence(0, 0, ERASE_TO_END_OF_LINE);
                    } else {
                        PUTSCREEN(0, 0, blanks(right));
                        // The blanks left the cursor right of the rectangle, so it steps back
                        // before going down. The erase sequence above needs no such step.
                        CURSOR(-right, 0);
                    }
                    CURSOR(0, 1);
                }
                RESTORE_CURSOR();
            }
            return;
        case erase::LINE:
            if (positioned) {
                put_sequence(1, row, ERASE_TO_END_OF_LINE);
                CURSOR(column, row);
            } else {
                CURSOR(column, row);
                SAVE_CURSOR();
                // A full screen width to the left reaches column 1 from any column, because the
                // terminal stops at the edge.
                CURSOR(-SCREEN_COLUMNS, 0);
                put_sequence(0, 0, ERASE_TO_END_OF_LINE);
                RESTORE_CURSOR();
            }
            return;
        case erase::LINE_TO_ANCHOR:
            if (positioned) {
                PUTSCREEN(1, row, blanks(column));
                CURSOR(column, row);
            } else {
                CURSOR(column, row);
                SAVE_CURSOR();
                blank_leftwards();
                RESTORE_CURSOR();
            }
            return;
        case erase::LINE_FROM_ANCHOR:
            // One call serves both kinds of anchor, since erasing does not move the cursor and
            // nothing has to be restored.
            put_sequence(column, row, ERASE_TO_END_OF_LINE);
            return;
        default:  // erase::TO_RIGHT
            if (to_line_end) {
                put_sequence(column, row, ERASE_TO_END_OF_LINE);
            } else if (positioned) {
                PUTSCREEN(column, row, blanks(right - column + 1));
                CURSOR(column, row);
            } else {
                CURSOR(column, row);
                SAVE_CURSOR();
                PUTSCREEN(0, 0, blanks(right));
                RESTORE_CURSOR();
            }
            return;
    }
}

void DRAWLINE(int32_t end_column, int32_t end_row, int32_t start_column, int32_t start_row) {
    // The end comes before the start in the parameters, and both are included. An end before its
    // start draws nothing, nor does a line that is neither horizontal nor vertical.
    if (end_row == start_row) {
        PUTSCREEN(start_column, start_row, run_of(HORIZONTAL_LINE, end_column - start_column + 1));
    } else if (end_column == start_column) {
        for (int32_t r = start_row; r <= end_row; ++r)
            PUTSCREEN(start_column, r, single(BOX_VERTICAL));
    }
}

void DRAWBOX(int32_t right, int32_t bottom, int32_t left, int32_t top) {
    // Corners are placed one by one and the lines run between them: a box over columns 1 to 10 has
    // its top line in columns 2 to 9. At a width of two that line is empty.
    PUTSCREEN(left, top, single(BOX_TOP_LEFT));
    DRAWLINE(right - 1, top, left + 1, top);
    PUTSCREEN(right, top, single(BOX_TOP_RIGHT));
    DRAWLINE(right, bottom - 1, right, top + 1);
    DRAWLINE(left, bottom - 1, left, top + 1);
    PUTSCREEN(left, bottom, single(BOX_BOTTOM_LEFT));
    DRAWLINE(right - 1, bottom, left + 1, bottom);
    PUTSCREEN(right, bottom, single(BOX_BOTTOM_RIGHT));
}

void CRTTYPE(int32_t& kind) {
    kind = 2;
}

}  // namespace dorb::console
