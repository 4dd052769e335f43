#include "engine/running_time.h"

#include <array>
#include <bit>

#include "util/tables.h"

namespace dorb::engine {
namespace {

constexpr float NOT_GIVEN = -1.0f;

// Default comparable-distance window by today's distance.
constexpr std::array<float, 9> WINDOW_DISTANCES{1100, 1210, 1320, 1430, 1540,
                                                1650, 1760, 1870, 1980};
constexpr std::array<float, 9> WINDOW_LOWEST{990, 990, 1100, 1210, 1100, 1430, 1540, 1650, 1760};
constexpr std::array<float, 9> WINDOW_HIGHEST{1320, 1540, 1650, 1540, 1760, 1760, 1870, 1980, 2090};

constexpr std::array<float, 12> STANDARD_DISTANCES{660,  880,  1100, 1210, 1320, 1430,
                                                   1540, 1760, 1870, 1980, 2200, 2640};
constexpr std::array<float, 12> STANDARD_TIMES{3220, 4420, 5520, 6120,  6680,  7360,
                                               7940, 9180, 9840, 10500, 11740, 14300};

// The tables hold whole numbers, so the segments either side of a breakpoint give the same value
// there, and a distance's time does not depend on where the search starts (hint).
float standard_time(int32_t& hint, float distance) {
    if (distance == NOT_GIVEN) return NOT_GIVEN;
    return util::LOOKUP(hint, STANDARD_DISTANCES.size(), STANDARD_TIMES, STANDARD_DISTANCES,
                        distance);
}

}  // namespace

float RACE_DAY_AGE(int32_t past_date, int32_t today_date, int32_t age_today) {
    if (past_date == -1 || today_date == -1 || age_today == -1) return NOT_GIVEN;
    return RACE_DAY_AGE(past_date, util::year_in_century(past_date),
                        util::year_in_century(today_date), age_today);
}

bool COMPARABLE_DISTANCE(int32_t max_excess, int32_t min_excess, int32_t today_distance,
                         int32_t past_distance) {
    if (past_distance == -1 || today_distance == -1) return false;
    if (min_excess == -1 && max_excess == -1)
        return DistanceWindow(today_distance).holds(past_distance);
    const int32_t excess = past_distance - today_distance;
    if (min_excess == -1) return excess <= max_excess;
    if (max_excess == -1) return excess >= min_excess;
    return min_excess <= excess && excess <= max_excess;
}

DistanceWindow::DistanceWindow(int32_t today_distance) : today_given_(today_distance != -1) {
    if (!today_given_) return;
    // The tables hold whole numbers, so the segments either side of a breakpoint give the same
    // value there: the second search may start where the first ended.
    int32_t hint = 0;
    const float today = static_cast<float>(today_distance);
    low_ = util::LOOKUP(hint, WINDOW_DISTANCES.size(), WINDOW_LOWEST, WINDOW_DISTANCES, today);
    high_ = util::LOOKUP(hint, WINDOW_DISTANCES.size(), WINDOW_HIGHEST, WINDOW_DISTANCES, today);
}

float STANDARDIZED_TIME(float distance) {
    int32_t hint = 0;
    return standard_time(hint, distance);
}

float StandardTimes::looked_up(float distance) {
    if (distance == NOT_GIVEN || distance != distance) return standard_time(hint_, distance);
    const uint32_t bits = std::bit_cast<uint32_t>(distance);
    Known& slot = known_[slot_of(bits)];
    slot = {bits + 1, standard_time(hint_, distance)};
    return slot.time;
}

}  // namespace dorb::engine
