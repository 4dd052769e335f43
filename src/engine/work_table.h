#pragma once
// A factor's work table while it rates one field: one row per entry slot (row J = entry J), real
// columns stored column by column, every cell 0 to begin with. Rows stay in entry order: ranking
// writes each rank back to its own row.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "card/race_card.h"
#include "card/rating_terms.h"
#include "engine/factor_values.h"
#include "engine/field_rank.h"
#include "util/tables.h"

namespace dorb::engine {

template <int32_t Columns>
class WorkTable {
  public:
    static constexpr int32_t LDIM = card::ENTRY_SLOTS;

    float& operator()(int32_t row, int32_t col) { return cells_[(col - 1) * LDIM + row - 1]; }
    std::span<float> column(int32_t col) {
        return std::span<float>(cells_).subspan(static_cast<std::size_t>((col - 1) * LDIM), LDIM);
    }
    // Hands the value, rank and term columns over to the factor's answer; a column 0 is
    // handed over as zeros.
    void hand_over(int32_t value_col, int32_t rank_col, int32_t term_col,
                   FactorValues& values) const {
        const auto copy = [this](int32_t col, std::array<float, LDIM>& to) {
            if (col == 0) {
                to.fill(0.0f);
                return;
            }
            for (int32_t j = 0; j < LDIM; ++j) to[j] = cells_[(col - 1) * LDIM + j];
        };
        copy(value_col, values.value);
        copy(rank_col, values.rank);
        copy(term_col, values.term);
    }

    // Replaces column col by the ranks of its values, largest first for 'D', smallest first for
    // 'A'; the rows are back in entry order afterwards.
    void rank(char direction, int32_t col, int32_t nrows) {
        rank_field(direction, nrows,
                   std::span<float, LDIM>(
                       cells_.data() + static_cast<std::size_t>((col - 1) * LDIM), LDIM));
    }
    // Column col's missing cells of rows 1..nrows filled by the code, as
    // REPLACE_MISSING_DATABASE_TERMS fills a column; a column without one is left as it is.
    void fill_missing(int32_t col, int32_t code, int32_t nrows) {
        const std::span<float> cells = column(col);
        const std::size_t rows = static_cast<std::size_t>(std::clamp(nrows, 0, LDIM));
        const auto first = cells.begin();
        if (std::find(first, first + static_cast<std::ptrdiff_t>(rows), card::MISSING_REAL) ==
            first + static_cast<std::ptrdiff_t>(rows))
            return;
        const std::array<int32_t, 1> codes{code};
        card::REPLACE_MISSING_DATABASE_TERMS(codes, LDIM, 1, nrows, cells);
    }
    // Scales column col alone by one of the methods below, as SCALE_DATABASE_TERMS would.
    void scale(int32_t col, int32_t method, int32_t nrows);

  private:
    std::array<float, LDIM * Columns> cells_{};
};

// Scaling methods of the rating terms.
inline constexpr int32_t SUBTRACT_MEAN = 1;
inline constexpr int32_t Z_SCORES = 2;
inline constexpr int32_t UNIT_SCALING = 7;
inline constexpr int32_t NO_SCALING = 0;

template <int32_t Columns>
void WorkTable<Columns>::scale(int32_t col, int32_t method, int32_t nrows) {
    const std::span<float> cells = column(col);
    if (method == SUBTRACT_MEAN) util::CENTER(card::MISSING_REAL, nrows, cells);
    if (method == Z_SCORES) util::STANDARDIZE(card::MISSING_REAL, nrows, cells);
    if (method == UNIT_SCALING) util::UNIT_SCALE(card::MISSING_REAL, nrows, cells);
}

}  // namespace dorb::engine
