#pragma once
// Proven-class factor: 1.0 when an entry has recently won or placed closely at today's level,
// else 0.0; one variant per family of today's race, each rebuilt when asked for entry 1.

#include <cstdint>

namespace dorb::engine {

float PROVEN_MAIDEN_RATING(int32_t entry);
float PROVEN_MAIDEN_RATING_TERM(int32_t entry);

float PROVEN_CLAIMING_RATING(int32_t entry);
float PROVEN_CLAIMING_RATING_TERM(int32_t entry);

float PROVEN_ALLOWANCE_RATING(int32_t entry);
float PROVEN_ALLOWANCE_RATING_TERM(int32_t entry);

float PROVEN_STAKES_RATING(int32_t entry);
float PROVEN_STAKES_RATING_TERM(int32_t entry);

}  // namespace dorb::engine
