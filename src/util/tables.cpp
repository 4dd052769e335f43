#include "util/tables.h"

#include <array>
#include <cmath>

namespace dorb::util {

namespace {

// Whether a column-major table of this shape lies inside its storage.
bool fits(int32_t ldim, int32_t ncols, int32_t nrows, std::size_t storage) {
    if (ldim < 1 || ncols < 1 || nrows < 1 || nrows > ldim) return false;
    const int64_t needed = static_cast<int64_t>(ncols - 1) * ldim + nrows;
    return needed <= static_cast<int64_t>(storage);
}

// The used length of a one-dimensional array: never more than it holds.
std::size_t used(int32_t n, std::size_t storage) {
    if (n <= 0) return 0;
    return static_cast<std::size_t>(n) < storage ? static_cast<std::size_t>(n) : storage;
}

// A row of a table being ordered: its key and the row it came from (0-based).
template <typename T>
struct SortedRow {
    T key;
    uint32_t from;
};
template <typename T>
using SortedRows = std::array<SortedRow<T>, MOST_ORDERED_ROWS>;

// The order a stable exchange sort leaves the rows in, found by a stable insertion sort of the
// keys with their row numbers: sorted[i] is the row that goes to row i; false when every row
// stays where it is. Both sorts only ever move a row past a neighbour it is out of order with,
// and stop when no neighbours are, so over keys that compare as a strict weak order (every
// integer; every real but NaN, -0 equal to 0) both give the one stable order. A NaN compares out
// of order with nothing: under both it stays in place, no row moves past it, and each run
// between NaNs is sorted on its own, so the two agree there too.
template <bool descending, typename T>
bool stable_order(const T* key_cells, std::size_t rows, SortedRows<T>& sorted) {
    bool moved = false;
    for (std::size_t i = 0; i < rows; ++i) {
        const T k = key_cells[i];
        std::size_t j = i;
        while (j > 0 && (descending ? sorted[j - 1].key < k : sorted[j - 1].key > k)) {
            sorted[j] = sorted[j - 1];
            --j;
        }
        sorted[j] = {k, static_cast<uint32_t>(i)};
        moved = moved || j != i;
    }
    return moved;
}

template <typename T>
bool stable_order(char direction, const T* key_cells, std::size_t rows, SortedRows<T>& sorted) {
    return direction == 'D' ? stable_order<true>(key_cells, rows, sorted)
                            : stable_order<false>(key_cells, rows, sorted);
}

template <typename T>
void order_rows(char direction, int32_t key_column, int32_t ldim, int32_t ncols, int32_t nrows,
                std::span<T> table) {
    if (!fits(ldim, ncols, nrows, table.size()) || key_column < 1 || key_column > ncols ||
        nrows > MOST_ORDERED_ROWS)
        return;
    const std::size_t stride = static_cast<std::size_t>(ldim);
    const std::size_t rows = static_cast<std::size_t>(nrows);
    const T* key = table.data() + static_cast<std::size_t>(key_column - 1) * stride;
    SortedRows<T> sorted;
    if (!stable_order(direction, key, rows, sorted)) return;
    // Each column moved once, through a copy of its rows.
    std::array<T, MOST_ORDERED_ROWS> column;
    for (std::size_t c = 0; c < static_cast<std::size_t>(ncols); ++c) {
        T* cells = table.data() + c * stride;
        for (std::size_t i = 0; i < rows; ++i) column[i] = cells[i];
        for (std::size_t i = 0; i < rows; ++i) cells[i] = column[sorted[i].from];
    }
}

// The segment j..j + 1 of xs (1-based, rows 1..size) that LOOKUP interpolates x on, walked to
// from the hint: onwards while x lies beyond the segment's end, back while before its start.
template <bool ascending>
int32_t segment(std::span<const float> xs, int32_t size, int32_t hint, float x) {
    const auto beyond = [x](float bound) { return ascending ? x > bound : x < bound; };
    const auto before = [x](float bound) { return ascending ? x < bound : x > bound; };
    const float* cells = xs.data();  // cells[j - 1] is row j
    int32_t j = hint;
    while (j < size && beyond(cells[j])) ++j;
    if (j == size) j = size - 1;
    while (j >= 1 && before(cells[j - 1])) --j;
    return j == 0 ? 1 : j;
}

template <typename T>
void preset_cells(T value, int32_t ldim, int32_t ncols, int32_t nrows, std::span<T> table) {
    if (!fits(ldim, ncols, nrows, table.size())) return;
    for (std::size_t c = 0; c < static_cast<std::size_t>(ncols); ++c)
        for (std::size_t r = 0; r < static_cast<std::size_t>(nrows); ++r)
            table[c * static_cast<std::size_t>(ldim) + r] = value;
}

// RANK over the cells key(0..size), each rank written to out[at(i)]: a cell is read before
// any rank goes to its place, so the keys may be the cells ranked.
template <typename Key, typename At>
void rank_cells(float missing, Key key, std::size_t size, float* out, At at) {
    std::size_t i = 0;
    while (i < size && key(i) == missing) ++i;
    float rank = 1.0f;
    while (i < size) {
        const float value = key(i);  // never missing here
        std::size_t end = i + 1;
        // Equal to a value that is not missing, a cell is not missing either.
        while (end < size && key(end) == value) ++end;
        for (std::size_t k = i; k < end; ++k) out[at(k)] = rank;
        if (end >= size || key(end) == missing) return;
        rank = rank + static_cast<float>(end - i);
        i = end;
    }
}

}  // namespace

float LOOKUP(int32_t& hint, int32_t n, std::span<const float> ys, std::span<const float> xs,
             float x) {
    const int32_t size =
        static_cast<int32_t>(used(n, ys.size() < xs.size() ? ys.size() : xs.size()));
    // Without a segment there is nothing to interpolate on.
    if (size == 0) return 0.0f;
    if (size == 1) return ys[0];
    auto xs_at = [&](int32_t j) { return xs[static_cast<std::size_t>(j - 1)]; };
    auto ys_at = [&](int32_t j) { return ys[static_cast<std::size_t>(j - 1)]; };
    if (hint < 1 || hint > size - 1) hint = size / 2;
    const int32_t j = xs_at(1) < xs_at(size) ? segment<true>(xs, size, hint, x)
                                             : segment<false>(xs, size, hint, x);
    hint = j;
    if (x == xs_at(j)) return ys_at(j);
    return INTERP(ys_at(j + 1), ys_at(j), xs_at(j + 1), xs_at(j), x);
}

void ORDER(char direction, int32_t key_column, int32_t ldim, int32_t ncols, int32_t nrows,
           std::span<int32_t> table) {
    order_rows(direction, key_column, ldim, ncols, nrows, table);
}

void XORDER(char direction, int32_t key_column, int32_t ldim, int32_t ncols, int32_t nrows,
            std::span<float> table) {
    order_rows(direction, key_column, ldim, ncols, nrows, table);
}

void order_of(char direction, int32_t n, std::span<const float> keys, std::span<int32_t> rows) {
    const std::size_t size = used(n, keys.size() < rows.size() ? keys.size() : rows.size());
    SortedRows<float> sorted;
    if (size > static_cast<std::size_t>(MOST_ORDERED_ROWS) ||
        !stable_order(direction, keys.data(), size, sorted)) {
        for (std::size_t i = 0; i < size; ++i) rows[i] = static_cast<int32_t>(i);
        return;
    }
    for (std::size_t i = 0; i < size; ++i) rows[i] = static_cast<int32_t>(sorted[i].from);
}

void RANK(float missing, int32_t n, std::span<float> values) {
    float* cells = values.data();
    rank_cells(
        missing, [cells](std::size_t k) { return cells[k]; }, used(n, values.size()), cells,
        [](std::size_t k) { return k; });
}

void rank_in_order(char direction, float missing, int32_t n, std::span<float> values) {
    const std::size_t size = used(n, values.size());
    // Too many rows to order: ranked where they stand, as RANK after a refused XORDER.
    if (size > static_cast<std::size_t>(MOST_ORDERED_ROWS)) {
        RANK(missing, n, values);
        return;
    }
    SortedRows<float> sorted;
    stable_order(direction, values.data(), size, sorted);
    rank_cells(
        missing, [&sorted](std::size_t k) { return sorted[k].key; }, size, values.data(),
        [&sorted](std::size_t k) { return sorted[k].from; });
}

void CENTER(float missing, int32_t n, std::span<float> values) {
    const std::size_t size = used(n, values.size());
    double sum = 0.0;
    int32_t count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (values[i] == missing) continue;
        sum += values[i];
        ++count;
    }
    if (count == 0) return;
    const double mean = sum / count;
    for (std::size_t i = 0; i < size; ++i)
        if (values[i] != missing) values[i] = static_cast<float>(values[i] - mean);
}

void STANDARDIZE(float missing, int32_t n, std::span<float> values) {
    const std::size_t size = used(n, values.size());
    // Values all equal (often all 0) standardize to 0 without the sums: in double their sum is
    // exact and its mean the value itself, so each deviation from it is 0 whatever the root.
    std::size_t first = 0;
    while (first < size && values[first] == missing) ++first;
    if (first == size) return;
    std::size_t other = first + 1;
    while (other < size && (values[other] == missing || values[other] == values[first])) ++other;
    if (other == size) {
        for (std::size_t i = first; i < size; ++i)
            if (values[i] != missing) values[i] = 0.0f;
        return;
    }
    int32_t count = 0;
    double sum = 0.0;
    double squares = 0.0;
    for (std::size_t i = 0; i < size; ++i) {
        if (values[i] == missing) continue;
        ++count;
        sum += values[i];
        squares += static_cast<double>(values[i]) * values[i];
    }
    if (count == 0) return;
    double mean = 0.0;
    double deviation = 0.0;
    if (count >= 2) {
        mean = sum / count;
        deviation = std::sqrt((squares - sum * sum / count) / (count - 1));
    }
    for (std::size_t i = 0; i < size; ++i) {
        if (values[i] == missing) continue;
        // Rounding can leave a tiny negative variance; its root is NaN and fails this test too.
        values[i] = deviation > 0.0 ? static_cast<float>((values[i] - mean) / deviation) : 0.0f;
    }
}

void UNIT_SCALE(float missing, int32_t n, std::span<float> values) {
    const std::size_t size = used(n, values.size());
    float low = 1e38f;
    float high = -1e38f;
    int32_t count = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (values[i] == missing) continue;
        ++count;
        if (values[i] < low) low = values[i];
        if (values[i] > high) high = values[i];
    }
    if (count == 0) return;
    const float range = high - low;
    for (std::size_t i = 0; i < size; ++i) {
        if (values[i] == missing) continue;
        values[i] = range > 0.0f ? (values[i] - low) / range : 0.0f;
    }
}

void PCT(float whole, float part, float& percent) {
    percent = whole == 0.0f ? 0.0f : 100.0f * part / whole;
}

void PRESET(int32_t value, int32_t ldim, int32_t ncols, int32_t nrows, std::span<int32_t> table) {
    preset_cells(value, ldim, ncols, nrows, table);
}

void PRESET(float value, int32_t ldim, int32_t ncols, int32_t nrows, std::span<float> table) {
    preset_cells(value, ldim, ncols, nrows, table);
}

void ZERO(int32_t ldim, int32_t ncols, int32_t nrows, std::span<int32_t> table) {
    preset_cells(0, ldim, ncols, nrows, table);
}

void ZERO(int32_t ldim, int32_t ncols, int32_t nrows, std::span<float> table) {
    preset_cells(0.0f, ldim, ncols, nrows, table);
}

void SIZINT(int32_t& width, int32_t n) {
    int64_t a = n < 0 ? -static_cast<int64_t>(n) : n;
    width = 1;
    while (a >= 10) {
        a /= 10;
        ++width;
    }
    if (n < 0) ++width;
}

}  // namespace dorb::util
