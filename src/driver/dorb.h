#pragma once
// The program: start-up checks, then the fixed sequence of data-entry screens.

namespace dorb::driver {

// Runs the whole program on the command line's arguments; returns the exit status.
int DORB(int argc, const char* const* argv);

}  // namespace dorb::driver
