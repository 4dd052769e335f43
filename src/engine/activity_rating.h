#pragma once
// Activity factor: races in the entry's current form cycle. Rebuilt when asked for entry 1.

#include <cstdint>

namespace dorb::engine {

float ACTIVITY_RATING(int32_t entry);
float ACTIVITY_RATING_TERM(int32_t entry);

}  // namespace dorb::engine
