#pragma once
// Column operations shared by the factor work tables: tables of reals stored column by column
// (row r, column c at (c - 1) * ldim + r - 1), rows 1..nrows in use. MISSING_REAL cells are
// skipped by every statistic.

#include <cstdint>
#include <span>

namespace dorb::card {

// Fills each column's missing cells by its code: -1 none; above 20 the maximum; below -20 the
// minimum (odd) or 0 (even); otherwise mean + code / 10 standard deviations.
void REPLACE_MISSING_DATABASE_TERMS(std::span<const int32_t> codes, int32_t ldim, int32_t ncols,
                                    int32_t nrows, std::span<float> x);
// Scales each column by its method: 1 centre, 2 z-score, 3/4 rank largest/smallest first,
// 5/6 subtract the maximum/minimum, 7 unit scale, anything else none. The key column holds
// ascending distinct values and is never changed; it restores the row order after ranking.
void SCALE_DATABASE_TERMS(int32_t key_column, std::span<const int32_t> methods, int32_t ldim,
                          int32_t ncols, int32_t nrows, std::span<float> x);

}  // namespace dorb::card
