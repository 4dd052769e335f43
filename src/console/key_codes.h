#pragma once
// Key codes as INKEY returns them: an ordinary key is its character code, an extended key is
// 1000 plus its PC keyboard scan code.

#include <cstdint>

namespace dorb::console::key {

inline constexpr int32_t NONE = 0;
inline constexpr int32_t BACKSPACE = 8;
inline constexpr int32_t TAB = 9;
inline constexpr int32_t ENTER = 13;
inline constexpr int32_t ESCAPE = 27;
inline constexpr int32_t PLUS = 43;
inline constexpr int32_t MINUS = 45;
inline constexpr int32_t HELP = 63;  // '?'
inline constexpr int32_t EXTENDED = 1000;
inline constexpr int32_t SHIFT_TAB = 1015;
inline constexpr int32_t ALT_C = 1046;
inline constexpr int32_t F1 = 1059;
inline constexpr int32_t F2 = 1060;
inline constexpr int32_t F10 = 1068;
inline constexpr int32_t HOME = 1071;
inline constexpr int32_t UP = 1072;
inline constexpr int32_t PAGE_UP = 1073;
inline constexpr int32_t LEFT = 1075;
inline constexpr int32_t RIGHT = 1077;
inline constexpr int32_t END = 1079;
inline constexpr int32_t DOWN = 1080;
inline constexpr int32_t PAGE_DOWN = 1081;
inline constexpr int32_t INSERT = 1082;
inline constexpr int32_t DELETE = 1083;

}  // namespace dorb::console::key
