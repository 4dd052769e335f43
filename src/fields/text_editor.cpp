/*
 * Edits a copy of the text and writes it back only when the line editor reports an ending that
 * stores it.
 */
#include <algorithm>

#include "fields/editing.h"
#include "fields/line_editor.h"
#include "util/text_utils.h"

namespace dorb::fields {

void ENTER_TEXT_STRING(EditExit& exit, util::TextRef text, int32_t maximum, int32_t column,
                       int32_t row) {
    const int32_t field = std::clamp(maximum, 1, TEXT_FIELD_MAX);
    util::Text<TEXT_FIELD_MAX> work(text);
    int32_t length = std::min(util::STRLEN(text), field);
    if (!edit_line(exit, work, length, field, column, row, LineKind::text)) return;
    length = util::STRLEN(work.sub(1, static_cast<std::size_t>(field)));
    // Only ACCEPTED becomes ACCEPTED_EMPTY; a move key that leaves a blank line keeps its own exit
    // code.
    if (length == 0 && exit == EditExit::ACCEPTED) exit = EditExit::ACCEPTED_EMPTY;
    // A text longer than the work line keeps its tail.
    text.sub(1, TEXT_FIELD_MAX).assign(work);
}

}  // namespace dorb::fields
