#pragma once
// The colours and the box title that all data-entry screens share.

#include <cstdint>

#include "util/text.h"

namespace dorb::screens {

// Bold yellow: box frames and the title on a box's top edge.
void frame_colour();
// Black on white, bold off: set just before an editor is called.
void input_colour();
// The prompt of the field being edited, in bold cyan at its place.
void show_prompt_highlighted(int32_t column, int32_t row, util::TextView text);
// A blank, the name without trailing blanks and a blank, centred on the top edge of a box at row,
// in the frame colours; nothing for a blank name. Leaves the default colours set.
void show_box_title(int32_t row, util::TextView name);

}  // namespace dorb::screens
