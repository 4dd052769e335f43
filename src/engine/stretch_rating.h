#pragma once
// Stretch factor: average signed squared gain from the stretch call to the finish over the last
// three races of the form cycle. Rebuilt when asked for entry 1.

#include <cstdint>

namespace dorb::engine {

// Average signed squared gain, or MISSING_REAL.
float STRETCH_RATING(int32_t entry);
float STRETCH_RATING_TERM(int32_t entry);

}  // namespace dorb::engine
