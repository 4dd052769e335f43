#pragma once
// Grades a finish in a race of a given class and price on a twelve-level scale.

#include <cstdint>

namespace dorb::engine {

// Points for finishing `finish` (0 when -1); group receives the race's class group.
int32_t MERIT_POINTS(int32_t& group, int32_t finish, int32_t price, int32_t race_class);

}  // namespace dorb::engine
