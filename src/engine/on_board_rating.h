#pragma once
// On-board factor: how often an entry finishes in the money, weighted by position, as a share
// of a win in every start. Rebuilt when asked for entry 1.

#include <cstdint>

namespace dorb::engine {

float ON_BOARD_RATING(int32_t entry);
float ON_BOARD_RANKING(int32_t entry);
float ON_BOARD_RATING_TERM(int32_t entry);

}  // namespace dorb::engine
