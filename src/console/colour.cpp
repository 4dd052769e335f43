/*
 * Keeps the system, default and current colour settings of a terminal and turns changes to them
 * into ANSI escape sequences. COLOR, SET_DEFAULT_COLOR and the restore operations fetch the state
 * through state(), which initialises it on first use, and stop early while colour is switched off.
 * Otherwise SET_COLOR updates one setting in place and sends it whole, and a default or system
 * setting is then copied into the current one to match the screen.
 */
#include "console/colour.h"

#include <array>

#include "console/colour_state.h"
#include "console/terminal.h"
#include "console/two_digits.h"

namespace dorb::console {

namespace {

static_assert(ColourSetting{}.background == colour::BLACK &&
              ColourSetting{}.foreground == colour::WHITE);

// PC colour bits (blue 1, green 2, red 4) to the ANSI colour number.
constexpr std::array<int32_t, 8> PC_TO_ANSI = {0, 4, 2, 6, 1, 5, 3, 7};

// The current terminal's colours, read from the screen by the first operation.
ColourState& state() {
    ColourState& colours = current_terminal().colour_state();
    if (!colours.initialised) INITIALIZE_COLOR();
    return colours;
}

// One column to the left, as CURSOR(-1, 0) sends it.
constexpr char CURSOR_BACK[] = "\x1B[01D";

void send(ColourSetting& setting, int32_t code, int32_t background, int32_t foreground) {
    SET_COLOR(setting.reverse, setting.blink, setting.bold, setting.background, setting.foreground,
              code, background, foreground);
}

}  // namespace

void SET_COLOR(bool& reverse, bool& blink, bool& bold, int32_t& background, int32_t& foreground,
               int32_t code, int32_t new_background, int32_t new_foreground) {
    if (new_foreground != colour::NO_CHANGE) foreground = new_foreground;
    if (new_background != colour::NO_CHANGE) background = new_background;
    switch (code) {
        case attribute::ALL_OFF:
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
    // The reset is what turns bold and blink off, but it clears the terminal's colours too, so
    // both colours must follow even when only an attribute changed.
    write_output("\x1B[00m");             // every attribute off
    if (bold) write_output("\x1B[01m");   // high intensity
    if (blink) write_output("\x1B[05m");  // blink
    // Reverse is shown by swapping the colours, so the stored pair stays as set and REVERSE_OFF
    // brings it back. White on black (7, 0) goes out as 37;40, reversed as 30;47.
    const int32_t shown_foreground = reverse ? background : foreground;
    const int32_t shown_background = reverse ? foreground : background;
    char colours[] = "\x1B[ff;bbm";
    put_two_digits(shown_foreground + 30, colours + 2);
    put_two_digits(shown_background + 40, colours + 5);
    write_output({colours, 8});
}

void COLOR(int32_t code, int32_t background, int32_t foreground) {
    ColourState& colours = state();
    // With the switch off the stored setting is left alone too, so ENABLE_COLOR does not catch up
    // on changes asked for meanwhile.
    if (!colours.colour_on) return;
    send(colours.current_setting, code, background, foreground);
}

void SET_DEFAULT_COLOR(int32_t code, int32_t background, int32_t foreground) {
    ColourState& colours = state();
    if (!colours.colour_on) return;
    send(colours.default_setting, code, background, foreground);
    // Attributes set through COLOR alone, such as bold, end here unless the default setting has
    // them too.
    colours.current_setting = colours.default_setting;
}

void RESTORE_DEFAULT_COLOR() {
    ColourState& colours = state();
    if (!colours.colour_on) return;
    // NO_CHANGE passed as the code matches no case in SET_COLOR, so the setting goes out exactly
    // as stored.
    send(colours.default_setting, colour::NO_CHANGE, colour::NO_CHANGE, colour::NO_CHANGE);
    colours.current_setting = colours.default_setting;
}

void RESTORE_SYSTEM_COLOR() {
    ColourState& colours = state();
    if (!colours.colour_on) return;
    send(colours.system_setting, colour::NO_CHANGE, colour::NO_CHANGE, colour::NO_CHANGE);
    colours.current_setting = colours.system_setting;
}

void GET_CURRENT_COLOR(int32_t& reverse, int32_t& blink, int32_t& bold, int32_t& background,
                       int32_t& foreground) {
    const ColourSetting& current_setting = state().current_setting;
    reverse = current_setting.reverse ? attribute::REVERSE_ON : attribute::REVERSE_OFF;
    blink = current_setting.blink ? attribute::BLINK_ON : attribute::BLINK_OFF;
    bold = current_setting.bold ? attribute::BOLD_ON : attribute::BOLD_OFF;
    background = current_setting.background;
    foreground = current_setting.foreground;
}

void ENABLE_COLOR() {
    state().colour_on = true;
}

// The screen keeps the colours last sent. As the first operation on a terminal this still runs the
// initialisation, which writes to the screen.
void DISABLE_COLOR() {
    state().colour_on = false;
}

void INITIALIZE_COLOR() {
    ColourState& colours = current_terminal().colour_state();
    // Set before BIOS_COLOR runs, so that a call of state() during its output would not start a
    // second initialisation.
    colours.initialised = true;
    ColourSetting& system_setting = colours.system_setting;
    BIOS_COLOR(system_setting.reverse, system_setting.blink, system_setting.bold,
               system_setting.background, system_setting.foreground);
    colours.current_setting = system_setting;
    colours.default_setting = system_setting;
}

void BIOS_COLOR(bool& reverse, bool& blink, bool& bold, int32_t& background, int32_t& foreground) {
    // Put a full stop in the cell so it shows the colours in use, then step back onto it.
    write_text(".");
    write_output(CURSOR_BACK);
    split_attribute(SYSTEM_ATTRIBUTE, reverse, blink, bold, background, foreground);
    write_text(" ");
    write_output(CURSOR_BACK);
}

void split_attribute(int32_t attribute, bool& reverse, bool& blink, bool& bold, int32_t& background,
                     int32_t& foreground) {
    // For example, 0x1E has foreground bits 6, background bits 1 and the intensity bit: bold
    // yellow (3) on blue (4).
    foreground = PC_TO_ANSI[attribute & 0x07];
    background = PC_TO_ANSI[(attribute >> 4) & 0x07];
    bold = (attribute & 0x08) != 0;
    blink = (attribute & 0x80) != 0;
    reverse = false;
}

}  // namespace dorb::console
