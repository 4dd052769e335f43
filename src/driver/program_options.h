#pragma once
// The start-up options of the command line: colour on or off, and a race file to start from.

#include <cstdint>
#include <string_view>

#include "util/text.h"

namespace dorb::driver {

// What the command line asked for beyond colour.
struct ProgramOptions {
    bool file_given = false;
    // The race file named: a piece of an argument (arguments last for the run) or the backup.
    std::string_view file_name;
};

// result 1 when the command line named a race file or "/RESTORE", else 0. Turns colour on first.
void PROGRAM_INITIALIZATION(ProgramOptions& options, int32_t& result);
// The race file to start from (any path), or blank when none was named or it does not fit name.
void PROGRAM_INITIALIZATION_FILE(const ProgramOptions& options, util::TextRef name);

}  // namespace dorb::driver
