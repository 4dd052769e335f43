#pragma once
// The screen every console operation draws on.

#include <cstdint>

namespace dorb::console {

inline constexpr int32_t SCREEN_COLUMNS = 80;
inline constexpr int32_t SCREEN_ROWS = 24;

}  // namespace dorb::console
