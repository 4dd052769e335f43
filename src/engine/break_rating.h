#pragma once
// Break factor: average of the two best break positions among the last three races of the
// form cycle, combined with today's post position. Rebuilt when asked for entry 1.

#include <cstdint>

namespace dorb::engine {

// Average break position, or MISSING_REAL.
float BREAK_RATING(int32_t entry);
float BREAK_RATING_TERM(int32_t entry);

}  // namespace dorb::engine
