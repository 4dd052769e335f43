#pragma once
// The colour state of one terminal, kept by the colour operations (console/colour.h): the
// system setting (what the screen showed at start), the default setting (the program's
// background scheme) and the current setting, and the switch that turns colour output off.

#include <cstdint>

namespace dorb::console {

struct ColourSetting {
    bool reverse = false;
    bool blink = false;
    bool bold = false;
    int32_t background = 0;  // black
    int32_t foreground = 7;  // white
};

struct ColourState {
    ColourSetting system_setting;
    ColourSetting default_setting;
    ColourSetting current_setting;
    bool colour_on = true;
    bool initialised = false;
};

}  // namespace dorb::console
