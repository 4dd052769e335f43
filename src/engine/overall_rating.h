#pragma once
// The score of one entry: the factor terms weighed by today's class, plus 300. Call it for
// entry 1 first (every factor rebuilds its table for the race then), then 2, 3, ... with the
// race card unchanged in between.

#include <cstdint>

namespace dorb::engine {

// The shown values are MISSING_REAL where the factor has none: speed ratio x 1000, on-board
// rating x 100, proven flag, class rating x 1000 (dollars per weighted finish).
float OVERALL_RATING(float& speed_shown, float& on_board_shown, float& proven_shown,
                     float& class_shown, int32_t entry);

}  // namespace dorb::engine
