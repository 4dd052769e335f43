#pragma once
// Speed factor: best standard-time ratio of an entry's two most recent comparable races,
// weight-adjusted, ranked over the field.

#include <cstdint>

#include "engine/factor_values.h"
#include "engine/running_time.h"

namespace dorb::engine {

// Value: the best ratio of the entry or MISSING_REAL; rank 1 = fastest, ENTRY_COUNT + 1 without
// a figure.
void SPEED_RATING(const card::RaceCard& card, const FormCycles& cycles, FactorValues& values);
// Speed ratio of past race `race` of the entry with and without the weight adjustment;
// MISSING_REAL when it cannot be formed.
float SPEED_RATING_ADJUSTMENT(const card::RaceCard& card, int32_t race, int32_t entry);
float SPEED_RATING_VALUE(const card::RaceCard& card, int32_t race, int32_t entry);

struct SpeedRatios {
    float plain = card::MISSING_REAL;    // SPEED_RATING_VALUE
    float weighed = card::MISSING_REAL;  // SPEED_RATING_ADJUSTMENT
};
// Both ratios of a past race, its running time worked out once; age is the horse's on the day
// (RACE_DAY_AGE), which the caller has at hand from the race's date decoded for its label, and
// the standard time is looked up in the caller's memo.
SpeedRatios speed_ratios(const card::RaceCard& card, int32_t race, int32_t entry, float age,
                         StandardTimes& standard_times);

}  // namespace dorb::engine
