#include <algorithm>
#include <climits>

#include "console/screen_output.h"
#include "fields/editing.h"
#include "fields/line_editor.h"
#include "util/text_utils.h"

namespace dorb::fields {

namespace {

using Field = util::Text<INTEGER_FIELD_MAX>;

// The number in positions first..last of field, or false when it is not one. A number too
// large for 32 bits is held at the largest value, so that it is refused rather than wrapped.
bool read_number(const Field& field, int32_t first, int32_t last, int32_t& value) {
    int32_t error = 0;
    float fraction = 0.0f;
    value = util::ASCDEC(error, fraction, last, first, field);
    if (error != 0) return false;
    int64_t magnitude = 0;
    for (int32_t p = first; p <= last; ++p) {
        const char c = field[static_cast<std::size_t>(p - 1)];
        if (util::is_digit(c)) magnitude = std::min<int64_t>(10 * magnitude + (c - '0'), INT_MAX);
    }
    if (magnitude == INT_MAX) value = value < 0 ? -INT_MAX : INT_MAX;
    return true;
}

// A blank between digits: the digits are packed to the right end of the field and read again.
bool read_packed(Field& field, int32_t width, int32_t& value) {
    int32_t to = width;
    for (int32_t p = width; p >= 1; --p) {
        const char c = field[static_cast<std::size_t>(p - 1)];
        if (c != util::BLANK) field[static_cast<std::size_t>(to-- - 1)] = c;
    }
    for (int32_t p = to; p >= 1; --p) field[static_cast<std::size_t>(p - 1)] = util::BLANK;
    return read_number(field, to + 1, width, value);
}

}  // namespace

void ENTER_INTEGER_VALUE(EditExit& exit, int32_t blank_value, int32_t& value, int32_t width,
                         int32_t column, int32_t row, std::span<const console::Key> exit_keys) {
    const int32_t field_width = std::clamp(width, 1, INTEGER_FIELD_MAX);
    const auto w = static_cast<std::size_t>(field_width);
    Field field;
    int32_t length = 0;
    if (value != blank_value) {
        util::CVTINT(field, 0, field_width, value);
        length = field_width;
    }
    if (!edit_line(exit, field, length, field_width, column, row, LineKind::integer, exit_keys))
        return;
    length = util::STRLEN(field.sub(1, w));
    if (length == 0) {
        if (exit == EditExit::ACCEPTED) exit = EditExit::ACCEPTED_EMPTY;
        value = blank_value;
        return;
    }
    int32_t number = 0;
    // A field that still holds no number (a shown overflow, say) keeps the value it had.
    if (read_number(field, 1, length, number) || read_packed(field, field_width, number))
        value = number;
    field.clear();
    util::CVTINT(field, 0, field_width, value);
    console::PUTSCREEN(column, row, field.sub(1, w));
}

}  // namespace dorb::fields
