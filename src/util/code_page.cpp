/*
 * Maps a Unicode code point to its code page 437 byte. ASCII passes straight through, other
 * characters take their index in CP437_UPPER_HALF plus 0x80.
 */
#include "util/code_page.h"

#include <array>

namespace dorb::util {

bool unicode_to_cp437(uint32_t code_point, unsigned char& character) {
    if (code_point < 0x80) {
        character = static_cast<unsigned char>(code_point);
        return true;
    }
    for (std::size_t i = 0; i < CP437_UPPER_HALF.size(); ++i) {
        if (CP437_UPPER_HALF[i] == code_point) {
            character = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

}  // namespace dorb::util
