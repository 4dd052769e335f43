#pragma once
// Numeric tables stored column by column: element (row R, column C), both 1-based, sits at
// storage index (C - 1) * ldim + (R - 1). Only rows 1..nrows and columns 1..ncols are used.
// One-dimensional arrays are passed as spans whose element 0 is element 1.

#include <cstdint>
#include <span>

namespace dorb::util {

// Inline: the weight and time tables interpolate several times for every past race.
inline float INTERP(float y_b, float y_a, float x_b, float x_a, float x) {
    if (x_b == x_a) return (y_a + y_b) * 0.5f;
    const float rise = (y_b - y_a) * (x - x_a);
    return y_a + rise / (x_b - x_a);
}
float LOOKUP(int32_t& hint, int32_t n, std::span<const float> ys, std::span<const float> xs,
             float x);
// Stable row sort by key_column, rows in the order a stable exchange sort leaves them; direction
// 'A' ascending, 'D' descending. A table of more than MOST_ORDERED_ROWS rows is left as it is.
inline constexpr int32_t MOST_ORDERED_ROWS = 64;
void ORDER(char direction, int32_t key_column, int32_t ldim, int32_t ncols, int32_t nrows,
           std::span<int32_t> table);
void XORDER(char direction, int32_t key_column, int32_t ldim, int32_t ncols, int32_t nrows,
            std::span<float> table);
// The rows XORDER would leave in rows 1..n of a table keyed by keys[0..n-1], 0-based: rows[i]
// is the row that goes to row i + 1; row numbers in order when XORDER would refuse the table.
// For reading a table in that order without moving its columns.
void order_of(char direction, int32_t n, std::span<const float> keys, std::span<int32_t> rows);
// Cells equal to missing are skipped and left unchanged.
void RANK(float missing, int32_t n, std::span<float> values);
// The first n values replaced by their ranks in the order XORDER puts them ('D' largest first,
// 'A' smallest first), each rank written back to its value's own place: XORDER, RANK and the
// XORDER back to the row numbers, without moving the other columns.
void rank_in_order(char direction, float missing, int32_t n, std::span<float> values);
void CENTER(float missing, int32_t n, std::span<float> values);
void STANDARDIZE(float missing, int32_t n, std::span<float> values);
void UNIT_SCALE(float missing, int32_t n, std::span<float> values);
void PCT(float whole, float part, float& percent);
void PRESET(int32_t value, int32_t ldim, int32_t ncols, int32_t nrows, std::span<int32_t> table);
void PRESET(float value, int32_t ldim, int32_t ncols, int32_t nrows, std::span<float> table);
void ZERO(int32_t ldim, int32_t ncols, int32_t nrows, std::span<int32_t> table);
void ZERO(int32_t ldim, int32_t ncols, int32_t nrows, std::span<float> table);
void SIZINT(int32_t& width, int32_t n);

template <typename T>
void SWAP(T& a, T& b) {
    T t = a;
    a = b;
    b = t;
}

}  // namespace dorb::util
