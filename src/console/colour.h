#pragma once
// The colour state of the terminal: the system setting (what the screen showed at start), the
// default setting (the program's background scheme) and the current setting, and the switch
// that turns colour output off as a whole.
//
// Colours are ANSI numbers 0..7 (black, red, green, yellow, blue, magenta, cyan, white); -1
// means "no change". Attribute codes: 0 all off, 1/11 bold on/off, 5/15 blink on/off,
// 7/17 reverse on/off; any other code changes nothing. Every change goes out as a reset
// (ESC [ 0 0 m), bold and blink when on, then foreground and background.

#include <cstdint>

#include "util/text.h"

namespace dorb::console {

namespace colour {
inline constexpr int32_t NO_CHANGE = -1;
inline constexpr int32_t BLACK = 0;
inline constexpr int32_t RED = 1;
inline constexpr int32_t GREEN = 2;
inline constexpr int32_t YELLOW = 3;
inline constexpr int32_t BLUE = 4;
inline constexpr int32_t MAGENTA = 5;
inline constexpr int32_t CYAN = 6;
inline constexpr int32_t WHITE = 7;
}  // namespace colour

namespace attribute {
inline constexpr int32_t ALL_OFF = 0;
inline constexpr int32_t BOLD_ON = 1;
inline constexpr int32_t BOLD_OFF = 11;
inline constexpr int32_t BLINK_ON = 5;
inline constexpr int32_t BLINK_OFF = 15;
inline constexpr int32_t REVERSE_ON = 7;
inline constexpr int32_t REVERSE_OFF = 17;
}  // namespace attribute

// The PC video attribute the system colours are taken from. A terminal cannot report the
// attribute of a cell, so it is white on black with no attributes.
inline constexpr int32_t SYSTEM_ATTRIBUTE = 0x07;

// While the switch is on: changes the current setting and sends it.
void COLOR(int32_t code, int32_t background, int32_t foreground);
// While the switch is on: changes the default setting, sends it and makes it current.
void SET_DEFAULT_COLOR(int32_t code, int32_t background, int32_t foreground);
// While the switch is on: sends the default (system) setting and makes it current.
void RESTORE_DEFAULT_COLOR();
void RESTORE_SYSTEM_COLOR();
// The current setting; the flags come back as the codes that restore them (7/17, 5/15, 1/11).
void GET_CURRENT_COLOR(int32_t& reverse, int32_t& blink, int32_t& bold, int32_t& background,
                       int32_t& foreground);
void ENABLE_COLOR();
void DISABLE_COLOR();
// Reads the system setting and makes it the default and current setting. The first call of
// any operation above on a terminal does this once.
void INITIALIZE_COLOR();
// Applies the change to the given setting and sends it, whatever the switch says.
void SET_COLOR(bool& reverse, bool& blink, bool& bold, int32_t& background, int32_t& foreground,
               int32_t code, int32_t new_background, int32_t new_foreground);
// The colours of the cell under the cursor (SYSTEM_ATTRIBUTE); the cell is left blank and the
// cursor where it was.
void BIOS_COLOR(bool& reverse, bool& blink, bool& bold, int32_t& background, int32_t& foreground);

// PUTSCREEN in bold; the bold setting before the call is put back.
void BOLD(int32_t column, int32_t row, util::TextView text);

// Splits a PC video attribute (bits 0-2 foreground, 3 intensity, 4-6 background, 7 blink).
void split_attribute(int32_t attribute, bool& reverse, bool& blink, bool& bold, int32_t& background,
                     int32_t& foreground);

}  // namespace dorb::console
