/*
 * Turns the key that ended an edit into a move between fields, and steps a number through a range
 * that wraps at both ends.
 */
#include "fields/editing.h"

namespace dorb::fields {

void NEXT_FIELD(int32_t last_column, int32_t& column, int32_t& row, int32_t& advance,
                EditExit exit) {
    switch (exit) {
        case EditExit::PREVIOUS:
            column = column - 1 > 1 ? column - 1 : 1;
            break;
        case EditExit::NEXT:
            column = column + 1 < last_column ? column + 1 : last_column;
            break;
        case EditExit::ABOVE:
            row = row - 1 > 1 ? row - 1 : 1;
            break;
        case EditExit::BELOW:
            // Unlike the other moves this one has no limit here, so the caller must bound the row.
            row = row + 1;
            break;
        case EditExit::ACCEPTED:
        case EditExit::ACCEPTED_EMPTY:
            advance = advance + 1;
            break;
        default:
            break;
    }
}

void ADJACENT_VALUE(int32_t& value, int32_t default_value, int32_t step, int32_t maximum,
                    int32_t minimum, int32_t direction) {
    // -1 means empty, so it counts as out of range even if minimum is below it.
    const bool in_range = value != -1 && value >= minimum && value <= maximum;
    // 64 bits: a step near the ends of the integer range must wrap, not overflow.
    if (direction == 0) {
        if (!in_range) {
            value = default_value != -1 ? default_value : minimum;
            return;
        }
        const int64_t next = static_cast<int64_t>(value) + step;
        // Passing the end lands on the other end, not on the remainder: with range 0 to 12 and
        // step 5, 10 goes to 0.
        value = next > maximum ? minimum : static_cast<int32_t>(next);
    } else {
        if (!in_range) {
            value = default_value != -1 ? default_value : maximum;
            return;
        }
        const int64_t previous = static_cast<int64_t>(value) - step;
        value = previous < minimum ? maximum : static_cast<int32_t>(previous);
    }
}

}  // namespace dorb::fields
