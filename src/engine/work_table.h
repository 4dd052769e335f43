#pragma once
// A factor's work table while it rates one field: one row per entry slot (row J = entry J), real
// columns stored column by column, every cell 0 to begin with. Rows stay in entry order: ranking
// writes each rank back to its own row. The value, rank and term columns are the factor's answer
// itself, so nothing is handed over at the end.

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

    // The answer's columns cleared and taken as columns value_col, rank_col and term_col; a
    // rank_col of 0 leaves the answer's ranks at 0, as a factor without them hands them over.
    WorkTable(FactorValues& answer, int32_t value_col, int32_t rank_col, int32_t term_col) {
        for (int32_t c = 1; c <= Columns; ++c) {
            if (c == value_col || c == rank_col || c == term_col) continue;
            float* cells = own_.data() + static_cast<std::size_t>((c - 1) * LDIM);
            std::fill_n(cells, LDIM, 0.0f);
            columns_[static_cast<std::size_t>(c - 1)] = cells;
        }
        answer.value.fill(0.0f);
        answer.rank.fill(0.0f);
        answer.term.fill(0.0f);
        columns_[static_cast<std::size_t>(value_col - 1)] = answer.value.data();
        if (rank_col != 0) columns_[static_cast<std::size_t>(rank_col - 1)] = answer.rank.data();
        columns_[static_cast<std::size_t>(term_col - 1)] = answer.term.data();
    }
    WorkTable(const WorkTable&) = delete;
    WorkTable& operator=(const WorkTable&) = delete;

    float& operator()(int32_t row, int32_t col) {
        return columns_[static_cast<std::size_t>(col - 1)][row - 1];
    }
    std::span<float, LDIM> column(int32_t col) {
        return std::span<float, LDIM>(columns_[static_cast<std::size_t>(col - 1)], LDIM);
    }

    // Replaces column col by the ranks of its values, largest first for 'D', smallest first for
    // 'A'; the rows are back in entry order afterwards.
    void rank(char direction, int32_t col, int32_t nrows) {
        rank_field(direction, nrows, column(col));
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
    std::array<float*, Columns> columns_;
    std::array<float, LDIM * Columns> own_;  // the columns that are not the answer's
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
