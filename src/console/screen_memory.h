#pragma once
// What the program's output has put on the screen, cell by cell, so that the screen can be put
// back when the terminal has lost it (a resized window). It is fed every byte the console sends
// and follows the control sequences the console itself sends: cursor moves, erasing, colours.

#include "util/text.h"

namespace dorb::console {

// One byte of output (code page 437), in the order the console sends them.
void remember_output(char byte);
// Sends the remembered screen again: every cell in its colours, then the cursor and the
// colours where they were.
void repaint_screen();
// Shows only the small-window message; the remembered screen is kept for the repaint.
void show_window_too_small();
// A blank screen in the default colours, as at the start.
void forget_screen();

}  // namespace dorb::console
