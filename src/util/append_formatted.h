#pragma once
// printf-style text added to a report being built, a line at a time.

#include <string>

namespace dorb::util {

// Adds the formatted text (at most 255 bytes of it) to out.
void append_formatted(std::string& out, const char* format, ...)
    __attribute__((format(printf, 2, 3)));

}  // namespace dorb::util
