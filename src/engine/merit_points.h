#pragma once
// Grades a finish in a race of a given class and price on a twelve-level scale.

#include <cstdint>

namespace dorb::engine {

// Points for finishing `finish` (0 when -1); group receives the race's class group.
int32_t MERIT_POINTS(int32_t& group, int32_t finish, int32_t price, int32_t race_class);
// The class group MERIT_POINTS gives a race of the class: it does not depend on the price.
int32_t class_group_of(int32_t race_class);

}  // namespace dorb::engine
