#pragma once
// Where the fields of one card line end. A card line is thousands of bytes, nearly all of them
// in fields the importer never reads, so a line is scanned for its commas and quotes sixty-four
// bytes at a time and unquoted only where its quotes are unusual.

#include <cstdint>

namespace dorb::import {

struct LineFields {
    int32_t count = 0;  // every field of the line, however many
    // The fields still wear their quotes, none of them doubled; else they were unquoted in place.
    bool quoted = false;
    int32_t unclosed = 0;  // the field whose quote is not closed; 0 when none
};

// The line is without its line end. The end of field n goes to ends[n - 1] (room for length + 1
// of them), as an offset from the line's start; the next field starts one byte later.
LineFields split_line(char* line, uint32_t length, uint32_t* ends);

}  // namespace dorb::import
