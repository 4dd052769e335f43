#pragma once
// The one shared scratch line in which texts are composed before they are written.

#include "util/text.h"

namespace dorb::util {

inline constexpr std::size_t TEXT_LINE_LENGTH = 128;
extern Text<TEXT_LINE_LENGTH> TEXT_LINE;

}  // namespace dorb::util
