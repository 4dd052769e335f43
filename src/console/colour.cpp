/*
 * Keeps the stored colour settings in step with what the terminal was last sent. COLOR and the
 * calls like it first make sure the settings are initialised, then return early when the switch is
 * off, so a refused change alters neither the stored state nor the screen. SET_COLOR is where a
 * change is merged into a setting and written out, and it sends the whole setting each time.
 */
#include "console/colour.h"

#include <array>

#include "console/screen_output.h"
#include "console/terminal.h"
#include "console/two_digits.h"

namespace dorb::console {

namespace {

struct Setting {
    bool reverse = false;
    bool blink = false;
    bool bold = false;
    int32_t background = colour::BLACK;
    int32_t foreground = colour::WHITE;
};

Setting system_setting;
Setting default_setting;
Setting current_setting;
bool colour_on = true;
bool initialised = false;

// PC colour bits (blue 1, green 2, red 4) to the ANSI colour number.
constexpr std::array<int32_t, 8> PC_TO_ANSI = {0, 4, 2, 6, 1, 5, 3, 7};

void initialise_once() {
    if (!initialised) INITIALIZE_COLOR();
}

// The setting goes by reference, so what is sent is also what stays stored in it.
void send(Setting& setting, int32_t code, int32_t background, int32_t foreground) {
    SET_COLOR(setting.reverse, setting.blink, setting.bold, setting.background, setting.foreground,
              code, background, foreground);
}

}  // namespace

void SET_COLOR(bool& reverse, bool& blink, bool& bold, int32_t& background, int32_t& foreground,
               int32_t code, int32_t new_background, int32_t new_foreground) {
    // The colours are merged whatever the code is, so one call can change colours and an attribute
    // together. They should be 0..7 or NO_CHANGE, as they are added to 30 and 40 below.
    if (new_foreground != colour::NO_CHANGE) foreground = new_foreground;
    if (new_background != colour::NO_CHANGE) background = new_background;
    switch (code) {
        case attribute::ALL_OFF:
            // The colours stay as they are; only the three flags are cleared.
            bold = blink = reverse = false;
            break;
        case attribute::BOLD_ON:
            bold = true;
            break;
        case attribute::BOLD_OFF:
            bold = false;
            break;
        case attribute::BLINK_ON:
            blink = true;
            break;
        case attribute::BLINK_OFF:
            blink = false;
            break;
        case attribute::REVERSE_ON:
            reverse = true;
            break;
        case attribute::REVERSE_OFF:
            reverse = false;
            break;
        default:
            break;
    }
    // The sequences below only switch bold and blink on, so this reset is what switches them off.
    // It also drops the terminal's colours, which is why both are sent again every time.
    write_output("\x1B[00m");             // every attribute off
    if (bold) write_output("\x1B[01m");   // high intensity
    if (blink) write_output("\x1B[05m");  // blink
    // Reverse is done by swapping the colours sent, while the stored pair stays unswapped, so
    // REVERSE_OFF brings it back. White (7) on blue (4) reversed goes out as 34;47.
    const int32_t shown_foreground = reverse ? background : foreground;
    const int32_t shown_background = reverse ? foreground : background;
    char colours[] = "\x1B[ff;bbm";
    // The digits overwrite ff at index 2 and bb at index 5; the length 8 below leaves out the
    // terminating null.
    put_two_digits(shown_foreground + 30, colours + 2);
    put_two_digits(shown_background + 40, colours + 5);
    write_output({colours, 8});
}

void COLOR(int32_t code, int32_t background, int32_t foreground) {
    initialise_once();
    if (!colour_on) return;
    send(current_setting, code, background, foreground);
}

void SET_DEFAULT_COLOR(int32_t code, int32_t background, int32_t foreground) {
    initialise_once();
    if (!colour_on) return;
    send(default_setting, code, background, foreground);
    // Changes made through COLOR alone are lost here, since the whole default setting replaces the
    // current one.
    current_setting = default_setting;
}

void RESTORE_DEFAULT_COLOR() {
    initialise_once();
    if (!colour_on) return;
    // NO_CHANGE as the code matches no case in SET_COLOR, so the setting is sent again unaltered.
    send(default_setting, colour::NO_CHANGE, colour::NO_CHANGE, colour::NO_CHANGE);
    current_setting = default_setting;
}

void RESTORE_SYSTEM_COLOR() {
    initialise_once();
    if (!colour_on) return;
    send(system_setting, colour::NO_CHANGE, colour::NO_CHANGE, colour::NO_CHANGE);
    current_setting = system_setting;
}

void GET_CURRENT_COLOR(int32_t& reverse, int32_t& blink, int32_t& bold, int32_t& background,
                       int32_t& foreground) {
    // The switch is not consulted: the stored setting is reported even while colour output is off.
    initialise_once();
    reverse = current_setting.reverse ? attribute::REVERSE_ON : attribute::REVERSE_OFF;
    blink = current_setting.blink ? attribute::BLINK_ON : attribute::BLINK_OFF;
    bold = current_setting.bold ? attribute::BOLD_ON : attribute::BOLD_OFF;
    background = current_setting.background;
    foreground = current_setting.foreground;
}

void ENABLE_COLOR() {
    initialise_once();
    colour_on = true;
}

void DISABLE_COLOR() {
    initialise_once();
    // Nothing is sent, so the screen keeps its last colours. Changes asked for while off are
    // dropped, not replayed by ENABLE_COLOR.
    colour_on = false;
}

void INITIALIZE_COLOR() {
    initialised = true;
    BIOS_COLOR(system_setting.reverse, system_setting.blink, system_setting.bold,
               system_setting.background, system_setting.foreground);
    // A direct call later on discards whatever default and current settings were made in between.
    current_setting = system_setting;
    default_setting = system_setting;
}

void BIOS_COLOR(bool& reverse, bool& blink, bool& bold, int32_t& background, int32_t& foreground) {
    // Put a full stop in the cell so it shows the colours in use, then step back onto it.
    PUTSCREEN(0, 0, ".");
    CURSOR(-1, 0);
    split_attribute(SYSTEM_ATTRIBUTE, reverse, blink, bold, background, foreground);
    PUTSCREEN(0, 0, " ");
    CURSOR(-1, 0);
}

void split_attribute(int32_t attribute, bool& reverse, bool& blink, bool& bold, int32_t& background,
                     int32_t& foreground) {
    // The masks keep both table indexes in 0..7. For example, 0x1E has foreground bits 6, which
    // become ANSI 3 (yellow), background bits 1, which become 4 (blue), bold on and blink off.
    foreground = PC_TO_ANSI[attribute & 0x07];
    background = PC_TO_ANSI[(attribute >> 4) & 0x07];
    bold = (attribute & 0x08) != 0;
    blink = (attribute & 0x80) != 0;
    reverse = false;
}

}  // namespace dorb::console
