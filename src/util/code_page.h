#pragma once
// Code page 437, the character set of every stored text: the Unicode code point of each of its
// characters, and its UTF-8 form on the terminal and in the log file. Bytes below 128 are ASCII
// in both and are never changed.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "util/text.h"
#include "util/text_utils.h"

namespace dorb::util {

// Unicode code points of code page 437 characters 128..255.
inline constexpr std::array<uint16_t, 128> CP437_UPPER_HALF = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7,  // 80
    0x00EA, 0x00EB, 0x00E8, 0x00EF, 0x00EE, 0x00EC, 0x00C4, 0x00C5,  // 88
    0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,  // 90
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192,  // 98
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x00F1, 0x00D1, 0x00AA, 0x00BA,  // A0
    0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,  // A8
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556,  // B0
    0x2555, 0x2563, 0x2551, 0x2557, 0x255D, 0x255C, 0x255B, 0x2510,  // B8
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,  // C0
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567,  // C8
    0x2568, 0x2564, 0x2565, 0x2559, 0x2558, 0x2552, 0x2553, 0x256B,  // D0
    0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,  // D8
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4,  // E0
    0x03A6, 0x0398, 0x03A9, 0x03B4, 0x221E, 0x03C6, 0x03B5, 0x2229,  // E8
    0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,  // F0
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0,  // F8
};

// The Unicode code point of a code page 437 character.
constexpr uint32_t cp437_code_point(unsigned char character) {
    return character < 0x80 ? character : CP437_UPPER_HALF[character - 0x80];
}
// The code page 437 character of a Unicode code point; false when it has none.
bool unicode_to_cp437(uint32_t code_point, unsigned char& character);

// Longest UTF-8 form of one code page 437 character.
inline constexpr std::size_t UTF8_MAX_PER_CHARACTER = 3;

struct Utf8Form {
    std::array<char, UTF8_MAX_PER_CHARACTER> bytes{};
    std::size_t length = 0;
};
// The UTF-8 form of one character, for texts made once at compile time; the functions below
// look the forms up.
constexpr Utf8Form utf8_form(unsigned char character) {
    const uint32_t code_point = cp437_code_point(character);
    Utf8Form form;
    if (code_point < 0x80) {
        form.bytes[0] = static_cast<char>(code_point);
        form.length = 1;
    } else if (code_point < 0x800) {
        form.bytes[0] = static_cast<char>(0xC0 | (code_point >> 6));
        form.bytes[1] = static_cast<char>(0x80 | (code_point & 0x3F));
        form.length = 2;
    } else {
        form.bytes[0] = static_cast<char>(0xE0 | (code_point >> 12));
        form.bytes[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        form.bytes[2] = static_cast<char>(0x80 | (code_point & 0x3F));
        form.length = 3;
    }
    return form;
}

// Writes the UTF-8 form of one character into out; returns its length (1 to 3).
std::size_t cp437_to_utf8(unsigned char character, char* out);
// Translates a whole text into buffer and returns the translated part; characters that do not
// fit whole are left out (a buffer of UTF8_MAX_PER_CHARACTER times the text length always fits).
// A control character in the text goes out as a blank: no text acts as a command.
TextView cp437_to_utf8(TextView text, std::span<char> buffer);
// False for the control characters (0-31 and 127): a terminal takes them as commands.
constexpr bool is_printable(unsigned char character) {
    return !is_control_character(static_cast<char>(character));
}

}  // namespace dorb::util
