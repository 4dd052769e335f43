#pragma once
// Code page 437 on a terminal whose locale is not UTF-8: the box characters through the
// terminal's line-drawing set (DEC special graphics), the characters the locale's own set has
// as themselves, and a plain one-column stand-in for the rest, so that no column shifts.

#include <string_view>

namespace dorb::console {

// The character sets a terminal is written in.
enum class CharacterSet { utf8, latin1, ascii };

// The set of a locale's character set name (nl_langinfo(CODESET)); any other name is ASCII.
CharacterSet character_set_named(std::string_view codeset);

// One character on an 8-bit terminal: a byte of the line-drawing set or of the locale's set.
struct NarrowForm {
    char byte = ' ';
    bool line_drawing = false;
};

// Bytes below 128 stay as they are. Latin-1 has most of the letters and signs (the one-half
// sign among them); in ASCII the one-half and one-quarter signs stand in as "+", an accented
// letter as its plain letter, and a character with no likeness as "?".
NarrowForm narrow_form(unsigned char character, CharacterSet set);

// Switch the terminal into and out of the line-drawing set.
inline constexpr std::string_view LINE_DRAWING_ON = "\x1B(0";
inline constexpr std::string_view LINE_DRAWING_OFF = "\x1B(B";

}  // namespace dorb::console
