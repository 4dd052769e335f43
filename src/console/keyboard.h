#pragma once
// Keyboard input one key at a time, the bell and the "press Enter" pause.

#include <cstdint>
#include <span>

#include "console/key_codes.h"

namespace dorb::console {

// The next key: a character code 1..255, or 1000 plus the PC
// scan code of an extended key. Escape sequences and UTF-8 are decoded; a character with no
// code page 437 form rings the bell and is skipped. At the end of input the terminal decides
// (the real one ends the run); when it returns, the answer is Escape. echo writes a printable
// key back to the screen.
Key INKEY(bool echo);
// Sends the bell character.
void RINGBELL();
// True when standard input is the keyboard (a terminal) rather than a file or a pipe.
void STDIN(bool& is_console);
// Where PAUSE puts its prompt: both positive absolute, both 0 on a new line at the cursor,
// otherwise a relative move from the cursor. Both start at 0.
void INITIALIZE_PAUSE_MESSAGE(int32_t column, int32_t row);
// Shows "Enter RETURN to continue...", waits for Enter (or one line of redirected input) and
// blanks the prompt again.
void PAUSE();
// PAUSE that one of keys also ends: the key that ended it, Enter for redirected input.
Key pause_or(std::span<const Key> keys);

}  // namespace dorb::console
