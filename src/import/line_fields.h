#pragma once
// Where the fields of one card line end. A card line is thousands of bytes, nearly all of them
// in fields the importer never reads, so a line is scanned for its commas and quotes sixty-four
// bytes at a time, unquoted only where its quotes are unusual, and only the ends that bound a
// field read are kept.

#include <cstdint>

#include "import/card_fields.h"

namespace dorb::import {

struct LineFields {
    int32_t count = 0;  // every field of the line, however many
    // The fields still wear their quotes, none of them doubled; else they were unquoted in place.
    bool quoted = false;
    int32_t unclosed = 0;  // the field whose quote is not closed; 0 when none
};

// Room for the ends of a line: the ends up to LAST_KEPT_END, and the others of its chunk.
inline constexpr int32_t LINE_ENDS_ROOM = LAST_KEPT_END + 63;

// The line is without its line end. The end of field n goes to ends[n - 1] (room for
// LINE_ENDS_ROOM of them) as an offset from the line's start, the next field starting one byte
// later: every end of a field read, or of the field before one, that the line has; the other
// ends up to LINE_ENDS_ROOM may be written or not.
LineFields split_line(char* line, uint32_t length, uint32_t* ends);

}  // namespace dorb::import
