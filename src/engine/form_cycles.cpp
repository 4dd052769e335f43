#include "engine/form_cycles.h"

#include <algorithm>
#include <array>
#include <span>

#include "card/bookkeeping.h"
#include "card/plain_integers.h"
#include "engine/card_reading.h"
#include "util/dates.h"

namespace dorb::engine {
namespace {

using card::ENTRY_SLOTS;
using card::MISSING;
using card::PACELINES;

struct CycleLimits {
    int32_t max_days;
    int32_t max_gap;
    int32_t max_first_gap;
};

// Days. Breaks: any age of race, a cycle runs on while races are at most 180 days apart.
constexpr CycleLimits BREAK_LIMITS{9999, 180, 9999};
// Stretch: recent races only, at most 30 days apart, the last within 45 days.
constexpr CycleLimits STRETCH_LIMITS{60, 30, 45};
// Activity: any age of race, 45 days between races and to today.
constexpr CycleLimits ACTIVITY_LIMITS{9999, 45, 45};

// The break and activity runs read races of the same age, so they open on the same race and
// measure the same gaps: one scan finds both. The break run opens on any race it reads, and
// outlasts the activity run.
static_assert(BREAK_LIMITS.max_days == ACTIVITY_LIMITS.max_days);
static_assert(BREAK_LIMITS.max_first_gap >= BREAK_LIMITS.max_days);
static_assert(BREAK_LIMITS.max_gap >= ACTIVITY_LIMITS.max_gap);

// The days back of the field's past races (FormCycles::days_back), and per entry its past races
// and the last of them within the stretch's age: the stretch scan reads none after it.
struct FieldDays {
    std::array<std::array<int32_t, ENTRY_SLOTS>, PACELINES>& days;
    std::array<int32_t, ENTRY_SLOTS> races;
    std::array<int32_t, ENTRY_SLOTS> recent;
};

bool recent_race(int32_t days) {
    return days != MISSING && days <= STRETCH_LIMITS.max_days;
}

// Entries 1..n, their races counted already.
void plain_field_days(const card::RaceCard& card, int32_t n, FieldDays& field) {
    for (int32_t j = 1; j <= n; ++j) {
        const auto e = static_cast<std::size_t>(j - 1);
        field.recent[e] = 0;
        for (int32_t k = 1; k <= field.races[e]; ++k) {
            const int32_t days = util::DAYS_PAST(card.PL_DATE(j, k), card.TODAY_DATE);
            field.days[static_cast<std::size_t>(k - 1)][e] = days;
            if (recent_race(days)) field.recent[e] = k;
        }
    }
}

#if defined(DORB_WIDE_VECTORS)
constexpr int32_t LANES = 8;
// Entries in blocks of eight lanes; the last block of a full field ends with the slots, over
// lanes of the block before it.
constexpr int32_t block_start(int32_t b) {
    return std::min(b * LANES, ENTRY_SLOTS - LANES);
}

// plain_field_days eight entries at a time, today a day number of 0..FARTHEST_DAYS; false where
// a date of a past race is neither such a day number nor -1, for the exact rule.
[[gnu::target("avx2")]] bool wide_field_days(const card::RaceCard& card, int32_t n,
                                             FieldDays& field) {
    const int32_t* dates = card.entries.data() +
                           static_cast<std::size_t>(
                               (card::schema::column_of(card::FieldId::PL_DATE) - 1) * ENTRY_SLOTS);
    const __m256i not_given = _mm256_set1_epi32(MISSING);
    const __m256i today = _mm256_set1_epi32(card.TODAY_DATE);
    const __m256i century = _mm256_set1_epi32(util::DAYS_PER_CENTURY);
    const __m256i past_day_numbers = _mm256_set1_epi32(util::FARTHEST_DAYS + 1);
    const __m256i past_recent = _mm256_set1_epi32(STRETCH_LIMITS.max_days + 1);
    const __m256i entries = _mm256_set1_epi32(n);
    const int32_t blocks = (n + LANES - 1) / LANES;
    for (int32_t b = 0; b < blocks; ++b) {
        const int32_t first = block_start(b);
        const __m256i slots =
            _mm256_add_epi32(_mm256_set1_epi32(first), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
        // The lanes of entries 1..n, with their races.
        const __m256i races = _mm256_and_si256(
            _mm256_cmpgt_epi32(entries, slots),
            _mm256_loadu_si256(reinterpret_cast<const __m256i*>(field.races.data() + first)));
        __m256i recent = _mm256_setzero_si256();
        __m256i odd = _mm256_setzero_si256();
        for (int32_t k = 1; k <= PACELINES; ++k) {
            const __m256i held = _mm256_cmpgt_epi32(races, _mm256_set1_epi32(k - 1));
            if (_mm256_testz_si256(held, held)) break;
            const __m256i date = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(
                dates + static_cast<std::size_t>((k - 1) * ENTRY_SLOTS + first)));
            const __m256i undated = _mm256_cmpeq_epi32(date, not_given);
            const __m256i day_number =
                _mm256_andnot_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), date),
                                    _mm256_cmpgt_epi32(past_day_numbers, date));
            odd = _mm256_or_si256(odd,
                                  _mm256_andnot_si256(_mm256_or_si256(undated, day_number), held));
            __m256i days = _mm256_sub_epi32(today, date);
            // Day numbers restart every century; -1 where the date is not given.
            days = _mm256_add_epi32(
                days, _mm256_and_si256(_mm256_cmpgt_epi32(_mm256_setzero_si256(), days), century));
            days = _mm256_or_si256(days, undated);
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(
                                    field.days[static_cast<std::size_t>(k - 1)].data() + first),
                                days);
            const __m256i is_recent = _mm256_and_si256(
                held, _mm256_andnot_si256(undated, _mm256_cmpgt_epi32(past_recent, days)));
            recent = _mm256_blendv_epi8(recent, _mm256_set1_epi32(k), is_recent);
        }
        if (!_mm256_testz_si256(odd, odd)) return false;
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(field.recent.data() + first), recent);
    }
    return true;
}
#endif

struct LongRuns {
    int32_t breaks = 0;
    int32_t activity = 0;
};

// races_in_current_cycle under BREAK_LIMITS and under ACTIVITY_LIMITS of the entry's column.
LongRuns break_and_activity(const FieldDays& field, std::size_t entry) {
    constexpr int32_t max_days = BREAK_LIMITS.max_days;
    const int32_t count = field.races[entry];
    const auto days_back = [&field, entry](int32_t k) {
        return field.days[static_cast<std::size_t>(k - 1)][entry];
    };
    int32_t latest = 0;
    int32_t k = 1;
    for (;; ++k) {
        if (k > count) return {};
        const int32_t days = days_back(k);
        if (days == MISSING) continue;
        latest = days;
        if (days <= max_days) break;
    }
    LongRuns runs{k, latest > ACTIVITY_LIMITS.max_first_gap ? 0 : k};
    bool active = runs.activity != 0;
    for (++k; k <= count; ++k) {
        const int32_t days = days_back(k);
        if (days == MISSING) continue;
        const int32_t gap = days - latest;
        latest = days;
        if (days > max_days) continue;
        if (gap > ACTIVITY_LIMITS.max_gap) {
            if (gap > BREAK_LIMITS.max_gap) break;
            active = false;
        }
        runs.breaks = k;
        if (active) runs.activity = k;
    }
    return runs;
}

// races_in_current_cycle under STRETCH_LIMITS of the entry's column.
int32_t stretch(const FieldDays& field, std::size_t entry) {
    std::array<int32_t, PACELINES> days_back;
    const int32_t recent = field.recent[entry];
    for (int32_t k = 1; k <= recent; ++k)
        days_back[static_cast<std::size_t>(k - 1)] =
            field.days[static_cast<std::size_t>(k - 1)][entry];
    return card::races_in_current_cycle(STRETCH_LIMITS.max_days, STRETCH_LIMITS.max_gap,
                                        STRETCH_LIMITS.max_first_gap,
                                        std::span<const int32_t>(days_back.data(), recent));
}

}  // namespace

void find_form_cycles(const card::RaceCard& card, FormCycles& cycles) {
    cycles.breaks.fill(0);
    cycles.stretches.fill(0);
    cycles.activity.fill(0);
    const int32_t n = race_entries(card);
    FieldDays field{cycles.days_back, {}, {}};
    for (int32_t j = 1; j <= n; ++j)
        field.races[static_cast<std::size_t>(j - 1)] = pacelines_of(card, j);
#if defined(DORB_WIDE_VECTORS)
    // Where the machine has AVX2 (card::plain::WIDE, found out once when the program starts).
    const bool wide = card::plain::WIDE && card.TODAY_DATE >= 0 &&
                      card.TODAY_DATE <= util::FARTHEST_DAYS && wide_field_days(card, n, field);
    if (!wide)
#endif
        plain_field_days(card, n, field);
    for (int32_t j = 1; j <= n; ++j) {
        const auto e = static_cast<std::size_t>(j - 1);
        const LongRuns runs = break_and_activity(field, e);
        cycles.breaks[e] = runs.breaks;
        cycles.stretches[e] = stretch(field, e);
        cycles.activity[e] = runs.activity;
    }
}

}  // namespace dorb::engine
