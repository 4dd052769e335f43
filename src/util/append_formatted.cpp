/*
 * Formats into a fixed stack buffer, then appends the result to the caller's string.
 */
#include "util/append_formatted.h"

#include <cstdarg>
#include <cstdio>

namespace dorb::util {

void append_formatted(std::string& out, const char* format, ...) {
    char line[256];
    va_list args;
    va_start(args, format);
    // The size includes the terminator: 300 formatted bytes keep 255.
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    out += line;
}

}  // namespace dorb::util
