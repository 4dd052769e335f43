#include "engine/field_rank.h"

#include <algorithm>
#include <bit>

#include "util/tables.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dorb::engine {
namespace {

using card::ENTRY_SLOTS;
using card::MISSING_REAL;

#if defined(__SSE2__)
constexpr int32_t LANES = 4;
static_assert(ENTRY_SLOTS % LANES == 0);

// Lanes of a that rank strictly ahead of those of b.
template <bool descending>
__m128 ranks_ahead(__m128 a, __m128 b) {
    return descending ? _mm_cmpgt_ps(a, b) : _mm_cmplt_ps(a, b);
}

// Without a NaN the values compare as a strict weak order, equal values equivalent, and the
// stable order rank_in_order ranks in is the only one: the missing values stand together in it.
// Ranked from the first value that is not missing on, each value gets 1 + the values ahead of
// it that are not missing, until the missing values end the ranking: when any value ranks
// ahead of them, the values behind them keep their cells. Blocks of four lanes hold rows
// 1..rows. False, and the cells untouched, where one of the rows is a NaN.
template <bool descending, int32_t Blocks>
bool rank_blocks(float* cells, int32_t rows) {
    const __m128 missing = _mm_set1_ps(MISSING_REAL);
    __m128 keys[Blocks];
    __m128i ahead[Blocks];
    uint32_t nan_lanes = 0;
    uint32_t missing_lanes = 0;
    uint32_t ahead_of_missing = 0;
    for (int32_t b = 0; b < Blocks; ++b) {
        keys[b] = _mm_loadu_ps(cells + b * LANES);
        ahead[b] = _mm_setzero_si128();
        const auto lanes = [b](__m128 mask) {
            return static_cast<uint32_t>(_mm_movemask_ps(mask)) << (b * LANES);
        };
        nan_lanes |= lanes(_mm_cmpunord_ps(keys[b], keys[b]));
        missing_lanes |= lanes(_mm_cmpeq_ps(keys[b], missing));
        ahead_of_missing |= lanes(ranks_ahead<descending>(keys[b], missing));
    }
    const uint32_t used = (1u << rows) - 1u;
    if ((nan_lanes & used) != 0) return false;
    for (int32_t j = 0; j < rows; ++j) {
        // No row is a NaN: "not less or equal" is "greater", the form that compares into a
        // copy of the value.
        const __m128 value = _mm_set1_ps(cells[j]);
        for (int32_t b = 0; b < Blocks; ++b)
            ahead[b] = _mm_sub_epi32(ahead[b],
                                     _mm_castps_si128(descending ? _mm_cmpnle_ps(value, keys[b])
                                                                 : _mm_cmplt_ps(value, keys[b])));
    }
    const int32_t missing_count = std::popcount(missing_lanes & used);
    const bool missing_end_ranking = missing_count != 0 && (ahead_of_missing & used) != 0;
    const int32_t skipped = missing_end_ranking ? 0 : missing_count;
    const __m128i first_rank = _mm_set1_epi32(1 - skipped);
    const __m128i row_count = _mm_set1_epi32(rows);
    for (int32_t b = 0; b < Blocks; ++b) {
        const __m128i lane_rows =
            _mm_setr_epi32(b * LANES, b * LANES + 1, b * LANES + 2, b * LANES + 3);
        __m128 ranked = _mm_and_ps(_mm_castsi128_ps(_mm_cmplt_epi32(lane_rows, row_count)),
                                   _mm_cmpneq_ps(keys[b], missing));
        if (missing_end_ranking)
            ranked = _mm_and_ps(ranked, ranks_ahead<descending>(keys[b], missing));
        const __m128 rank = _mm_cvtepi32_ps(_mm_add_epi32(ahead[b], first_rank));
        _mm_storeu_ps(cells + b * LANES,
                      _mm_or_ps(_mm_and_ps(ranked, rank), _mm_andnot_ps(ranked, keys[b])));
    }
    return true;
}

template <bool descending>
bool rank_counted(float* cells, int32_t rows) {
    switch ((rows + LANES - 1) / LANES) {
        case 0:
            return true;
        case 1:
            return rank_blocks<descending, 1>(cells, rows);
        case 2:
            return rank_blocks<descending, 2>(cells, rows);
        case 3:
            return rank_blocks<descending, 3>(cells, rows);
        case 4:
            return rank_blocks<descending, 4>(cells, rows);
        default:
            return rank_blocks<descending, 5>(cells, rows);
    }
}
static_assert(ENTRY_SLOTS == 5 * LANES);
#endif

}  // namespace

void rank_field(char direction, int32_t n, std::span<float, ENTRY_SLOTS> cells) {
#if defined(__SSE2__)
    const int32_t rows = std::clamp(n, 0, ENTRY_SLOTS);
    if (direction == 'D' ? rank_counted<true>(cells.data(), rows)
                         : rank_counted<false>(cells.data(), rows))
        return;
#endif
    util::rank_in_order(direction, MISSING_REAL, n, cells);
}

}  // namespace dorb::engine
