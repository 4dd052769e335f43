#pragma once
// Experience factor: starts over the last two years, counted in allowance races only.
// Rebuilt when asked for entry 1.

#include <cstdint>

namespace dorb::engine {

float EXPERIENCE_RATING(int32_t entry);
float EXPERIENCE_RATING_TERM(int32_t entry);

}  // namespace dorb::engine
