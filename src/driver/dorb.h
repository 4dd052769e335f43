#pragma once
// The program: start-up checks, then the fixed sequence of data-entry screens.

#include "console/terminal.h"

namespace dorb::driver {

// Runs the whole program on the command line's arguments and the terminal handed in; returns
// the exit status.
int DORB(int argc, const char* const* argv, console::Terminal& terminal);

}  // namespace dorb::driver
