#pragma once
// The weight carried, in lengths a pound: interpolated on a scale by track condition, the
// horse's age and the distance.

#include <array>
#include <cstddef>
#include <cstdint>

#include "util/tables.h"

namespace dorb::engine {
namespace weight_scale {

inline constexpr float NOT_GIVEN = -1.0f;

// Weight-effect scale: breakpoints map to the table's columns (distance) and rows (age).
inline constexpr std::array<float, 8> WEIGHT_DISTANCES{0, 1320, 1540, 1760, 1870, 2200, 2640, 9999};
inline constexpr std::array<int32_t, 8> WEIGHT_DISTANCE_COLUMNS{1, 1, 2, 2, 3, 3, 4, 4};
inline constexpr std::array<float, 5> WEIGHT_AGES{0.0f, 3.0f, 3.5f, 4.0f, 99.0f};
inline constexpr std::array<int32_t, 5> WEIGHT_AGE_ROWS{1, 1, 2, 3, 3};

using WeightScale = std::array<std::array<float, 4>, 3>;
inline constexpr WeightScale FAST_TRACK{
    {{1.0f, 2.0f, 3.0f, 4.0f}, {0.33f, 0.5f, 0.75f, 1.33f}, {0.25f, 0.33f, 0.5f, 1.0f}}};
inline constexpr WeightScale OFF_TRACK{
    {{2.0f, 3.0f, 4.0f, 5.0f}, {0.5f, 0.67f, 1.0f, 1.75f}, {0.33f, 0.44f, 0.67f, 1.33f}}};
inline constexpr float FAST_CONDITION = 1.0f;

struct Bracket {
    int32_t low_index;   // 0-based breakpoint at or below the value
    int32_t high_index;  // the same one when the value sits on it, else the next one up
};

// Scans down from the second-last breakpoint for the first at or below the value.
template <std::size_t N>
inline Bracket bracket_of(const std::array<float, N>& breakpoints, float value) {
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
inline constexpr BreakpointCells FAST_CELLS = cells_of(FAST_TRACK);
inline constexpr BreakpointCells OFF_CELLS = cells_of(OFF_TRACK);

}  // namespace weight_scale

// Lengths per pound by track condition, age and distance; 0.0 when anything is not given.
// Inline: once for every past race whose weight is adjusted.
inline float WEIGHT_VARIANT(float condition, float age, float distance) {
    using namespace weight_scale;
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

}  // namespace dorb::engine
