#pragma once
// The start-up options of the command line: colour on or off, and a race file to start from.

#include <cstdint>

#include "util/text.h"

namespace dorb::driver {

// result 1 when the command line named a race file or "/RESTORE", else 0. Turns colour on first.
void PROGRAM_INITIALIZATION(int32_t& result);
// The race file to start from (any path), or blank when none was named or it does not fit name.
void PROGRAM_INITIALIZATION_FILE(util::TextRef name);

}  // namespace dorb::driver
