#pragma once
// Code page 437, the character set of every stored text, and its UTF-8 form on the terminal
// and in the log file. Bytes below 128 are ASCII in both and are never changed.

#include <cstdint>
#include <span>

#include "util/code_page.h"
#include "util/text.h"
#include "util/text_utils.h"

namespace dorb::console {

// Longest UTF-8 form of one code page 437 character.
inline constexpr std::size_t UTF8_MAX_PER_CHARACTER = 3;

// Writes the UTF-8 form of one character into out; returns its length (1 to 3).
std::size_t cp437_to_utf8(unsigned char character, char* out);
// Translates a whole text into buffer and returns the translated part; characters that do not
// fit whole are left out (a buffer of UTF8_MAX_PER_CHARACTER times the text length always fits).
// A control character in the text goes out as a blank: no text acts as a command.
util::TextView cp437_to_utf8(util::TextView text, std::span<char> buffer);
using util::unicode_to_cp437;
// False for the control characters (0-31 and 127): a terminal takes them as commands.
constexpr bool is_printable(unsigned char character) {
    return !util::is_control_character(static_cast<char>(character));
}

}  // namespace dorb::console
