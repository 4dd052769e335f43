#pragma once
// Code page 437, the character set of every stored text: the Unicode code point of each of its
// characters. Bytes below 128 are ASCII.

#include <cstdint>

namespace dorb::util {

// The Unicode code point of a code page 437 character.
uint32_t cp437_code_point(unsigned char character);
// The code page 437 character of a Unicode code point; false when it has none.
bool unicode_to_cp437(uint32_t code_point, unsigned char& character);

}  // namespace dorb::util
