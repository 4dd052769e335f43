#pragma once
// The product's identification line: the title row's banner and the head of every log section.

#include <string_view>

namespace dorb::util {

inline constexpr std::string_view PROGRAM_BANNER = "DORB 1.0  Thoroughbred Handicapping";

}  // namespace dorb::util
