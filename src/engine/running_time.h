#pragma once
// Time, distance, age and weight arithmetic the ratings rest on. Integer arguments of -1 and
// real arguments of -1.0 are "not given"; the results say -1 / -1.0 for not given as well.

#include <cstdint>

#include "util/dates.h"

namespace dorb::engine {

using util::DAYS_PAST;

// The horse's age in years with a fraction on the day of a past race; -1.0 when unknown.
float RACE_DAY_AGE(int32_t past_date, int32_t today_date, int32_t age_today);
// Whether a past distance is comparable with today's. With both excesses -1 the default window
// for today's distance applies; otherwise past - today must lie within the given bounds.
bool COMPARABLE_DISTANCE(int32_t max_excess, int32_t min_excess, int32_t today_distance,
                         int32_t past_distance);
float YARDS_PER_LENGTH();
float TIME_PER_LENGTH(float distance, float time);
// A horse's own time from the winner's time and its margin (hundredths of a length).
float COMPUTED_RUNNING_TIME(float distance, float lengths, float finish, float winner_time);
// Lengths per pound by track condition, age and distance; 0.0 when anything is not given.
float WEIGHT_VARIANT(float condition, float age, float distance);
// The standard time for a distance, hundredths of a second.
float STANDARDIZED_TIME(float distance);

}  // namespace dorb::engine
