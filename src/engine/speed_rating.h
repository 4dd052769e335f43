#pragma once
// Speed factor: best standard-time ratio of an entry's two most recent comparable races,
// weight-adjusted, ranked over the field. SPEED_RATING(flag, 1) rebuilds the race's table; the
// other entries and the ranking and term entry points read it as last built.

#include <cstdint>

namespace dorb::engine {

// Best ratio of the entry or MISSING_REAL; flag -1 without a figure, else 1 for a route
// (today over 1870 yards), 0 otherwise.
float SPEED_RATING(int32_t& flag, int32_t entry);
// 1 = fastest; ENTRY_COUNT + 1 without a figure.
float SPEED_RANKING(int32_t entry);
float SPEED_RATING_TERM(int32_t entry);
// Speed ratio of past race `race` of the entry with and without the weight adjustment;
// MISSING_REAL when it cannot be formed.
float SPEED_RATING_ADJUSTMENT(int32_t race, int32_t entry);
float SPEED_RATING_VALUE(int32_t race, int32_t entry);

}  // namespace dorb::engine
