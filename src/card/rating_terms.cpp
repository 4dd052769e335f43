/*
 * Prepares a table of rating terms in place, first by filling missing values and then by scaling,
 * with one code or method for each column. The table is stored column after column, ldim values
 * apart, with columns numbered from 1 and MISSING_REAL marking a hole. Filling takes its value
 * from the known values of the same column or from a constant. Scaling runs one method at a time
 * over the columns, and ranking reorders whole rows, so the key column is needed to put them back
 * in order.
 */
#include "card/rating_terms.h"

#include <algorithm>
#include <cmath>

#include "card/race_card.h"
#include "util/tables.h"

namespace dorb::card {
namespace {

constexpr float LOWEST_START = -1.0E38f;
constexpr float HIGHEST_START = 1.0E38f;

// Takes -1 out of the statistic codes, so a fill of the mean less 0.1 deviation cannot be asked
// for.
constexpr int32_t NO_REPLACEMENT = -1;
constexpr int32_t STATISTIC_CODE_LIMIT = 20;

// A column whose method is not listed here is left unscaled.
enum Method : int32_t {
    CENTRE = 1,
    Z_SCORE = 2,
    RANK_LARGEST_FIRST = 3,
    RANK_SMALLEST_FIRST = 4,
    FROM_MAXIMUM = 5,
    FROM_MINIMUM = 6,
    UNIT = 7,
};

// Cutting to ldim keeps the rows inside one column.
int32_t rows_in_use(int32_t ldim, int32_t nrows) {
    return nrows < 0 ? 0 : std::min(nrows, ldim);
}

// With ldim 50, column 3 starts at offset 100 and covers 100 to 149.
std::span<float> column_of(std::span<float> x, int32_t ldim, int32_t c) {
    return x.subspan(static_cast<std::size_t>((c - 1) * ldim), static_cast<std::size_t>(ldim));
}

// The value a code fills with, from the column's statistics that code reads: a constant reads
// none, the maximum or the minimum only itself.
float replacement(int32_t code, std::span<const float> column) {
    if (code > STATISTIC_CODE_LIMIT) {
        float max = LOWEST_START;
        for (float v : column)
            if (v != MISSING_REAL && v > max) max = v;
        return max;
    }
    // Below the limit, even codes mean zero and odd ones the minimum: -22 gives 0, -21 the
    // smallest known value.
    if (code < -STATISTIC_CODE_LIMIT) {
        if (code % 2 == 0) return 0.0f;
        float min = HIGHEST_START;
        for (float v : column)
            if (v != MISSING_REAL && v < min) min = v;
        return min;
    }
    int32_t n = 0;
    float sum = 0.0f;
    float sumsq = 0.0f;
    for (float v : column) {
        if (v == MISSING_REAL) continue;
        ++n;
        sum += v;
        sumsq += v * v;
    }
    const float mean = n > 0 ? sum / static_cast<float>(n) : 0.0f;
    float sd = 0.0f;
    if (n > 1) {
        const float variance =
            (sumsq - sum * sum / static_cast<float>(n)) / static_cast<float>(n - 1);
        // Rounding can bring the variance of nearly equal values below zero, where the square root
        // would be NaN; the deviation then stays 0.
        if (variance > 0.0f) sd = std::sqrt(variance);
    }
    // The code counts tenths of a deviation. Known values 2, 4 and 6 have mean 4 and deviation 2,
    // so code 10 fills with 6 and code -5 with 3.
    return mean + static_cast<float>(code) / 10.0f * sd;
}

// Known values end at or below zero for the maximum, at or above zero for the minimum; missing
// ones stay missing.
void subtract_extreme(std::span<float> column, bool maximum) {
    float m = maximum ? LOWEST_START : HIGHEST_START;
    for (float v : column) {
        if (v == MISSING_REAL) continue;
        if (maximum ? v > m : v < m) m = v;
    }
    for (float& v : column)
        if (v != MISSING_REAL) v -= m;
}

}  // namespace

void REPLACE_MISSING_DATABASE_TERMS(std::span<const int32_t> codes, int32_t ldim, int32_t ncols,
                                    int32_t nrows, std::span<float> x) {
    const int32_t rows = rows_in_use(ldim, nrows);
    for (int32_t c = 1; c <= ncols; ++c) {
        const int32_t code = codes[c - 1];
        if (code == NO_REPLACEMENT) continue;
        const std::span<float> column = column_of(x, ldim, c).first(rows);
        // Nothing to fill: the statistics would go unused.
        if (std::find(column.begin(), column.end(), MISSING_REAL) == column.end()) continue;
        // Worked out before the first hole is filled, so filled values do not affect it.
        const float r = replacement(code, column);
        for (float& v : column)
            if (v == MISSING_REAL) v = r;
    }
}

void SCALE_DATABASE_TERMS(int32_t key_column, std::span<const int32_t> methods, int32_t ldim,
                          int32_t ncols, int32_t nrows, std::span<float> x) {
    const int32_t rows = rows_in_use(ldim, nrows);
    auto each_column = [&](auto&& step) {
        for (int32_t c = 1; c <= ncols; ++c)
            if (c != key_column) step(c, methods[c - 1]);
    };
    each_column([&](int32_t c, int32_t method) {
        if (method == CENTRE) util::CENTER(MISSING_REAL, rows, column_of(x, ldim, c));
    });
    each_column([&](int32_t c, int32_t method) {
        if (method == Z_SCORE) util::STANDARDIZE(MISSING_REAL, rows, column_of(x, ldim, c));
    });
    bool ranked = false;
    each_column([&](int32_t c, int32_t method) {
        if (method != RANK_LARGEST_FIRST && method != RANK_SMALLEST_FIRST) return;
        // Sorts entire rows by this column before ranking it, which carries along the ranks
        // already made in other columns.
        util::XORDER(method == RANK_LARGEST_FIRST ? 'D' : 'A', c, ldim, ncols, rows, x);
        util::RANK(MISSING_REAL, rows, column_of(x, ldim, c));
        ranked = true;
    });
    // Rows end in ascending key order, whatever order they came in; with no ranked column they
    // were not moved.
    if (ranked) util::XORDER('A', key_column, ldim, ncols, rows, x);
    each_column([&](int32_t c, int32_t method) {
        if (method == FROM_MAXIMUM || method == FROM_MINIMUM)
            subtract_extreme(column_of(x, ldim, c).first(rows), method == FROM_MAXIMUM);
    });
    each_column([&](int32_t c, int32_t method) {
        if (method == UNIT) util::UNIT_SCALE(MISSING_REAL, rows, column_of(x, ldim, c));
    });
}

}  // namespace dorb::card
