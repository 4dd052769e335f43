#pragma once
// Cursor-addressed output: texts at screen positions, cursor moves, erasing, lines and boxes.
// Positions are (column, row), 1-based, on an 80 x 24 screen; a column or row of zero or less
// makes CURSOR (and everything that starts with it) move relative to the cursor instead.
// Each call sends its bytes at once; nothing is remembered about the screen.

#include <cstdint>

#include "console/screen_size.h"
#include "util/text.h"

namespace dorb::console {

// Code page 437 single-line box characters.
inline constexpr char BOX_TOP_LEFT = '\xDA';
inline constexpr char BOX_TOP_RIGHT = '\xBF';
inline constexpr char BOX_BOTTOM_LEFT = '\xC0';
inline constexpr char BOX_BOTTOM_RIGHT = '\xD9';
inline constexpr char BOX_HORIZONTAL = '\xC4';
inline constexpr char BOX_VERTICAL = '\xB3';

// CURSOR(column, row), then the text in its full length; its control characters go out as
// blanks.
void PUTSCREEN(int32_t column, int32_t row, util::TextView text);
// Both positive: absolute move. Row 0: right (column > 0) or left (column < 0). Column 0: down
// (row > 0) or up (row < 0). Anything else: no move. Numbers above 99 go out as "**".
void CURSOR(int32_t column, int32_t row);
void SAVE_CURSOR();
void RESTORE_CURSOR();
// The erase modes of CLS; the anchor is (column, row).
namespace erase {
inline constexpr int32_t SCREEN = 0;
inline constexpr int32_t TO_ANCHOR = 1;         // start of screen to anchor
inline constexpr int32_t FROM_ANCHOR = 2;       // anchor to end of screen
inline constexpr int32_t RECTANGLE = 3;         // anchor to (right, bottom)
inline constexpr int32_t LINE = 4;              // the anchor's line
inline constexpr int32_t LINE_TO_ANCHOR = 5;    // start of line to anchor
inline constexpr int32_t LINE_FROM_ANCHOR = 6;  // anchor to end of line
inline constexpr int32_t TO_RIGHT = 7;          // anchor to the right column
}  // namespace erase

// Erases part of the screen by mode (its low 16 bits; anything outside 0..7 is erase::SCREEN).
// Positioned when column and row are both positive; otherwise relative to the cursor
// (erase::RECTANGLE then takes right and bottom as width and height).
void CLS(int32_t right, int32_t bottom, int32_t column, int32_t row, int32_t mode);
// A horizontal (equal rows) or vertical (equal columns) single line; slanted lines draw nothing.
void DRAWLINE(int32_t end_column, int32_t end_row, int32_t start_column, int32_t start_row);
// A single-line box; its inside is not touched.
void DRAWBOX(int32_t right, int32_t bottom, int32_t left, int32_t top);
// The kind of terminal: always 2, an ANSI terminal.
void CRTTYPE(int32_t& kind);

}  // namespace dorb::console
