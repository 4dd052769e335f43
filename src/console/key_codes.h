#pragma once
// Key codes as INKEY returns them: an ordinary key is its character code, an extended key is
// 1000 plus its PC keyboard scan code.

#include <cstdint>

namespace dorb::console {

enum class Key : int32_t {
    NONE = 0,
    BACKSPACE = 8,
    TAB = 9,
    ENTER = 13,
    ESCAPE = 27,
    PLUS = 43,
    MINUS = 45,
    HELP = 63,  // '?'
    EXTENDED = 1000,
    SHIFT_TAB = 1015,
    ALT_C = 1046,
    F1 = 1059,
    F2 = 1060,
    F10 = 1068,
    HOME = 1071,
    UP = 1072,
    PAGE_UP = 1073,
    LEFT = 1075,
    RIGHT = 1077,
    END = 1079,
    DOWN = 1080,
    PAGE_DOWN = 1081,
    INSERT = 1082,
    DELETE = 1083,
};

// The key of a character (code page 437).
constexpr Key character_key(unsigned char character) {
    return static_cast<Key>(character);
}
// The extended key of a PC scan code.
constexpr Key extended_key(int32_t scan_code) {
    return static_cast<Key>(static_cast<int32_t>(Key::EXTENDED) + scan_code);
}
// Function key F<n>, n 1..10.
constexpr Key function_key(int32_t n) {
    return static_cast<Key>(static_cast<int32_t>(Key::F1) + n - 1);
}
// True for the key of a character; character_of is then its code.
constexpr bool is_character(Key key) {
    return static_cast<int32_t>(key) >= 0 && static_cast<int32_t>(key) <= 255;
}
constexpr unsigned char character_of(Key key) {
    return static_cast<unsigned char>(key);
}

}  // namespace dorb::console
