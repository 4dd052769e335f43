#pragma once
// A factor's work table while it rates one field: one row per entry slot (row J = entry J), real
// columns stored column by column, the last column holding the entry number that restores entry
// order.

#include <array>
#include <cstdint>
#include <span>

#include "card/race_card.h"
#include "card/rating_terms.h"
#include "engine/factor_values.h"
#include "util/tables.h"

namespace dorb::engine {

template <int32_t Columns>
class WorkTable {
  public:
    static constexpr int32_t LDIM = card::ENTRY_SLOTS;
    static constexpr int32_t COLUMNS = Columns;
    static constexpr int32_t KEY = Columns;

    float& operator()(int32_t row, int32_t col) { return cells_[(col - 1) * LDIM + row - 1]; }
    std::span<float> cells() { return cells_; }
    std::span<float> column(int32_t col) {
        return std::span<float>(cells_).subspan(static_cast<std::size_t>((col - 1) * LDIM), LDIM);
    }
    // Hands the value, rank and term columns over to the factor's answer; a column 0 is
    // handed over as zeros.
    void hand_over(int32_t value_col, int32_t rank_col, int32_t term_col,
                   FactorValues& values) const {
        const auto copy = [this](int32_t col, std::array<float, LDIM>& to) {
            if (col == 0) return;
            for (int32_t j = 0; j < LDIM; ++j) to[j] = cells_[(col - 1) * LDIM + j];
        };
        values = FactorValues{};
        copy(value_col, values.value);
        copy(rank_col, values.rank);
        copy(term_col, values.term);
    }

    // Columns 1..last of rows 1..nrows become 0.
    void zero(int32_t last, int32_t nrows) { util::ZERO(LDIM, last, nrows, cells()); }
    void number_rows(int32_t nrows) {
        for (int32_t j = 1; j <= nrows; ++j) (*this)(j, KEY) = static_cast<float>(j);
    }
    // Replaces column col by the ranks of its values, largest first for 'D', smallest first for
    // 'A'; the rows are back in entry order afterwards.
    void rank(char direction, int32_t col, int32_t nrows) {
        util::rank_in_order(direction, card::MISSING_REAL, nrows, column(col));
    }
    void fill_missing(int32_t col, int32_t code, int32_t nrows) {
        std::array<int32_t, COLUMNS> codes;
        codes.fill(-1);
        codes[col - 1] = code;
        card::REPLACE_MISSING_DATABASE_TERMS(codes, LDIM, COLUMNS, nrows, cells());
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
