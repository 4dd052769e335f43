// Bold text, where the colour operations meet the cursor-addressed output.
#include "console/colour.h"
#include "console/screen_output.h"

namespace dorb::console {

void BOLD(int32_t column, int32_t row, util::TextView text) {
    int32_t reverse = 0;
    int32_t blink = 0;
    int32_t bold = 0;
    int32_t background = 0;
    int32_t foreground = 0;
    GET_CURRENT_COLOR(reverse, blink, bold, background, foreground);
    COLOR(attribute::BOLD_ON, colour::NO_CHANGE, colour::NO_CHANGE);
    PUTSCREEN(column, row, text);
    COLOR(bold, colour::NO_CHANGE, colour::NO_CHANGE);
}

}  // namespace dorb::console
