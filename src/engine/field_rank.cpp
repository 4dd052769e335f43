#include "engine/field_rank.h"

#include <algorithm>
#include <array>

#include "card/plain_integers.h"
#include "util/tables.h"

namespace dorb::engine {
namespace {

using card::ENTRY_SLOTS;
using card::MISSING_REAL;

#if defined(DORB_WIDE_VECTORS)
constexpr int32_t LANES = 8;
// A field's rows in blocks of eight lanes; the last block of a full field ends with the slots,
// over lanes of the block before it.
constexpr int32_t block_start(int32_t b) {
    return std::min(b * LANES, ENTRY_SLOTS - LANES);
}
constexpr int32_t MOST_BLOCKS = (ENTRY_SLOTS + LANES - 1) / LANES;

// Lanes of a that rank strictly ahead of those of b.
template <bool descending>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256 ranks_ahead(__m256 a, __m256 b) {
    return _mm256_cmp_ps(a, b, descending ? _CMP_GT_OQ : _CMP_LT_OQ);
}

// ahead[b] += for each lane the rows 1..rows whose value ranks strictly ahead of the lane's.
template <bool descending, int32_t Blocks>
[[gnu::target("avx2"), gnu::always_inline]] inline void count_ahead(const float* cells,
                                                                    int32_t rows,
                                                                    const __m256 (&keys)[Blocks],
                                                                    __m256i (&ahead)[Blocks]) {
    for (int32_t j = 0; j < rows; ++j) {
        const __m256 value = _mm256_broadcast_ss(cells + j);
        for (int32_t b = 0; b < Blocks; ++b)
            ahead[b] = _mm256_sub_epi32(
                ahead[b], _mm256_castps_si256(ranks_ahead<descending>(value, keys[b])));
    }
}

// Without a NaN the values compare as a strict weak order, equal values equivalent, and the
// stable order rank_in_order ranks in is the only one: the missing values stand together in it.
// Ranked from the first value that is not missing on, each value gets 1 + the values ahead of
// it that are not missing, until the missing values end the ranking: when any value ranks
// ahead of them, the values behind them keep their cells. Blocks of eight lanes hold rows
// 1..rows. False, and the cells untouched, where one of the rows is a NaN.
template <bool descending, int32_t Blocks>
[[gnu::target("avx2")]] bool rank_blocks(float* cells, int32_t rows) {
    const __m256 missing = _mm256_set1_ps(MISSING_REAL);
    const __m256i row_count = _mm256_set1_epi32(rows);
    __m256 keys[Blocks];
    __m256 used[Blocks];  // the lanes of rows 1..rows
    __m256i ahead[Blocks];
    __m256 nan_rows = _mm256_setzero_ps();
    __m256 missing_rows = _mm256_setzero_ps();
    __m256 ahead_of_missing = _mm256_setzero_ps();
    for (int32_t b = 0; b < Blocks; ++b) {
        keys[b] = _mm256_loadu_ps(cells + block_start(b));
        const __m256i lane_rows = _mm256_add_epi32(_mm256_set1_epi32(block_start(b)),
                                                   _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        used[b] = _mm256_castsi256_ps(_mm256_cmpgt_epi32(row_count, lane_rows));
        ahead[b] = _mm256_setzero_si256();
        nan_rows = _mm256_or_ps(
            nan_rows, _mm256_and_ps(used[b], _mm256_cmp_ps(keys[b], keys[b], _CMP_UNORD_Q)));
        missing_rows = _mm256_or_ps(
            missing_rows, _mm256_and_ps(used[b], _mm256_cmp_ps(keys[b], missing, _CMP_EQ_OQ)));
        ahead_of_missing = _mm256_or_ps(
            ahead_of_missing, _mm256_and_ps(used[b], ranks_ahead<descending>(keys[b], missing)));
    }
    if (_mm256_movemask_ps(nan_rows) != 0) return false;
    count_ahead<descending, Blocks>(cells, rows, keys, ahead);
    const bool any_missing = _mm256_movemask_ps(missing_rows) != 0;
    const bool missing_end_ranking = any_missing && _mm256_movemask_ps(ahead_of_missing) != 0;
    // Missing values ahead of all the others are counted ahead of them, but take no rank.
    int32_t skipped = 0;
    if (any_missing && !missing_end_ranking)
        for (int32_t i = 0; i < rows; ++i) skipped += cells[i] == MISSING_REAL ? 1 : 0;
    const __m256i first_rank = _mm256_set1_epi32(1 - skipped);
    for (int32_t b = 0; b < Blocks; ++b) {
        __m256 ranked = _mm256_and_ps(used[b], _mm256_cmp_ps(keys[b], missing, _CMP_NEQ_OQ));
        if (missing_end_ranking)
            ranked = _mm256_and_ps(ranked, ranks_ahead<descending>(keys[b], missing));
        const __m256 rank = _mm256_cvtepi32_ps(_mm256_add_epi32(ahead[b], first_rank));
        _mm256_storeu_ps(cells + block_start(b), _mm256_blendv_ps(keys[b], rank, ranked));
    }
    return true;
}

// The same stable order without a NaN: a row goes after the rows ahead of it and the rows tied
// with it that come before it. False, and nothing written, where one of the rows is a NaN.
template <bool descending, int32_t Blocks>
[[gnu::target("avx2")]] bool order_blocks(const float* cells, int32_t rows, int32_t* order) {
    const __m256i row_count = _mm256_set1_epi32(rows);
    __m256 keys[Blocks];
    __m256i ahead[Blocks];
    __m256 nan_rows = _mm256_setzero_ps();
    for (int32_t b = 0; b < Blocks; ++b) {
        keys[b] = _mm256_loadu_ps(cells + block_start(b));
        const __m256i lane_rows = _mm256_add_epi32(_mm256_set1_epi32(block_start(b)),
                                                   _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        const __m256 used = _mm256_castsi256_ps(_mm256_cmpgt_epi32(row_count, lane_rows));
        ahead[b] = _mm256_setzero_si256();
        nan_rows = _mm256_or_ps(nan_rows,
                                _mm256_and_ps(used, _mm256_cmp_ps(keys[b], keys[b], _CMP_UNORD_Q)));
    }
    if (_mm256_movemask_ps(nan_rows) != 0) return false;
    count_ahead<descending, Blocks>(cells, rows, keys, ahead);
    std::array<int32_t, ENTRY_SLOTS> places;
    for (int32_t b = 0; b < Blocks; ++b)
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(places.data() + block_start(b)), ahead[b]);
    std::array<int32_t, ENTRY_SLOTS> tied_before{};
    for (int32_t i = 0; i < rows; ++i) {
        const auto place = static_cast<std::size_t>(places[static_cast<std::size_t>(i)]);
        order[place + static_cast<std::size_t>(tied_before[place]++)] = i;
    }
    return true;
}

// act.template operator()<Blocks>() for the blocks of eight lanes that hold rows 1..rows.
template <typename Act>
bool by_blocks(int32_t rows, Act act) {
    static_assert(MOST_BLOCKS == 3);
    switch ((rows + LANES - 1) / LANES) {
        case 0:
            return true;
        case 1:
            return act.template operator()<1>();
        case 2:
            return act.template operator()<2>();
        default:
            return act.template operator()<3>();
    }
}
#endif

}  // namespace

void rank_field(char direction, int32_t n, std::span<float, ENTRY_SLOTS> cells) {
#if defined(DORB_WIDE_VECTORS)
    // Where the machine has AVX2 (card::plain::WIDE, found out once when the program starts).
    const int32_t rows = std::clamp(n, 0, ENTRY_SLOTS);
    if (card::plain::WIDE && by_blocks(rows, [&]<int32_t Blocks>() {
            return direction == 'D' ? rank_blocks<true, Blocks>(cells.data(), rows)
                                    : rank_blocks<false, Blocks>(cells.data(), rows);
        }))
        return;
#endif
    util::rank_in_order(direction, MISSING_REAL, n, cells);
}

void order_field(char direction, int32_t n, std::span<const float, ENTRY_SLOTS> keys,
                 std::span<int32_t, ENTRY_SLOTS> rows) {
#if defined(DORB_WIDE_VECTORS)
    const int32_t count = std::clamp(n, 0, ENTRY_SLOTS);
    if (card::plain::WIDE && by_blocks(count, [&]<int32_t Blocks>() {
            return direction == 'D' ? order_blocks<true, Blocks>(keys.data(), count, rows.data())
                                    : order_blocks<false, Blocks>(keys.data(), count, rows.data());
        }))
        return;
#endif
    util::order_of(direction, n, keys, rows);
}

}  // namespace dorb::engine
