#pragma once
// Class factor: earnings per weighted finish in the money, one variant per family of today's
// race. Each variant's rating entry point rebuilds its own table when asked for entry 1; a
// variant that does not match today's class holds zeros.

#include <cstdint>

namespace dorb::engine {

float MAIDEN_CLASS_RATING(int32_t entry);
float MAIDEN_CLASS_RANKING(int32_t entry);
float MAIDEN_CLASS_RATING_TERM(int32_t entry);

float CLAIMING_CLASS_RATING(int32_t entry);
float CLAIMING_CLASS_RANKING(int32_t entry);
float CLAIMING_CLASS_RATING_TERM(int32_t entry);

float ALLOWANCE_CLASS_RATING(int32_t entry);
float ALLOWANCE_CLASS_RANKING(int32_t entry);
float ALLOWANCE_CLASS_RATING_TERM(int32_t entry);

float STAKES_CLASS_RATING(int32_t entry);
float STAKES_CLASS_RANKING(int32_t entry);
float STAKES_CLASS_RATING_TERM(int32_t entry);

}  // namespace dorb::engine
