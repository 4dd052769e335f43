#pragma once
// The key loop shared by the text and integer editors: moves, insert and overwrite, deleting,
// and the keys that end the edit. The caller prepares the work line and reads the result.

#include <cstdint>
#include <span>

#include "console/key_codes.h"
#include "fields/editing.h"
#include "util/text.h"

namespace dorb::fields {

enum class LineKind {
    text,     // any printable character; capitalised as a name when redrawn
    integer,  // digits and blanks; + and - end the edit anywhere; registered keys end it
    decimal,  // digits, blanks and the decimal point
};

// Edits positions 1..maximum of work, of which the first length hold the text, at
// (column, row). Returns true when the edit ended in a way that stores the line (ACCEPTED to
// BELOW); length is the final text length. On an integer line the exit_keys end the edit at
// once.
bool edit_line(EditExit& exit, util::TextRef work, int32_t& length, int32_t maximum, int32_t column,
               int32_t row, LineKind kind, std::span<const console::Key> exit_keys = {});

}  // namespace dorb::fields
