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

// Weight-effect scale: breakpoints map to the table's columns (distance) and rows (age).
constexpr std::array<float, 8> WEIGHT_DISTANCES{0, 1320, 1540, 1760, 1870, 2200, 2640, 9999};
constexpr std::array<int32_t, 8> WEIGHT_DISTANCE_COLUMNS{1, 1, 2, 2, 3, 3, 4, 4};
constexpr std::array<float, 5> WEIGHT_AGES{0.0f, 3.0f, 3.5f, 4.0f, 99.0f};
constexpr std::array<int32_t, 5> WEIGHT_AGE_ROWS{1, 1, 2, 3, 3};

using WeightScale = std::array<std::array<float, 4>, 3>;
constexpr WeightScale FAST_TRACK{
    {{1.0f, 2.0f, 3.0f, 4.0f}, {0.33f, 0.5f, 0.75f, 1.33f}, {0.25f, 0.33f, 0.5f, 1.0f}}};
constexpr WeightScale OFF_TRACK{
    {{2.0f, 3.0f, 4.0f, 5.0f}, {0.5f, 0.67f, 1.0f, 1.75f}, {0.33f, 0.44f, 0.67f, 1.33f}}};
constexpr float FAST_CONDITION = 1.0f;

struct Bracket {
    int32_t low_index;   // 0-based breakpoint at or below the value
    int32_t high_index;  // the same one when the value sits on it, else the next one up
};

// Scans down from the second-last breakpoint for the first at or below the value.
template <std::size_t N>
Bracket bracket_of(const std::array<float, N>& breakpoints, float value) {
    int32_t low = static_cast<int32_t>(N) - 2;
    while (low > 0 && breakpoints[low] > value) --low;
    return {low, breakpoints[low] == value ? low : low + 1};
}

// The scale's cell of each pair of breakpoints [age][distance], found when compiled.
using BreakpointCells = std::array<std::array<float, WEIGHT_DISTANCES.size()>, WEIGHT_AGES.size()>;
constexpr BreakpointCells cells_of(const WeightScale& scale) {
    BreakpointCells cells{};
    for (std::size_t a = 0; a < WEIGHT_AGES.size(); ++a)
        for (std::size_t d = 0; d < WEIGHT_DISTANCES.size(); ++d)
            cells[a][d] = scale[WEIGHT_AGE_ROWS[a] - 1][WEIGHT_DISTANCE_COLUMNS[d] - 1];
    return cells;
}
constexpr BreakpointCells FAST_CELLS = cells_of(FAST_TRACK);
constexpr BreakpointCells OFF_CELLS = cells_of(OFF_TRACK);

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

float WEIGHT_VARIANT(float condition, float age, float distance) {
    if (condition == NOT_GIVEN || age == NOT_GIVEN || distance == NOT_GIVEN) return 0.0f;
    const Bracket d = bracket_of(WEIGHT_DISTANCES, distance);
    const Bracket a = bracket_of(WEIGHT_AGES, age);
    const BreakpointCells& cells = condition == FAST_CONDITION ? FAST_CELLS : OFF_CELLS;
    const auto cell = [&cells](int32_t age_index, int32_t distance_index) {
        return cells[static_cast<std::size_t>(age_index)][static_cast<std::size_t>(distance_index)];
    };
    const float a_low = WEIGHT_AGES[a.low_index];
    const float a_high = WEIGHT_AGES[a.high_index];
    const float v_low = util::INTERP(cell(a.high_index, d.low_index),
                                     cell(a.low_index, d.low_index), a_high, a_low, age);
    // Both breakpoints of most distances fall in one column of the table: the same figure.
    const bool one_column =
        WEIGHT_DISTANCE_COLUMNS[d.high_index] == WEIGHT_DISTANCE_COLUMNS[d.low_index];
    const float v_high = one_column
                             ? v_low
                             : util::INTERP(cell(a.high_index, d.high_index),
                                            cell(a.low_index, d.high_index), a_high, a_low, age);
    return util::INTERP(v_high, v_low, WEIGHT_DISTANCES[d.high_index],
                        WEIGHT_DISTANCES[d.low_index], distance);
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
