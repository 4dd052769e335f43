#include "engine/form_cycles.h"

#include <span>

#include "card/bookkeeping.h"
#include "engine/card_reading.h"
#include "util/dates.h"

namespace dorb::engine {
namespace {

using card::MISSING;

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

struct LongRuns {
    int32_t breaks = 0;
    int32_t activity = 0;
};

// races_in_current_cycle under BREAK_LIMITS and under ACTIVITY_LIMITS.
LongRuns break_and_activity(std::span<const int32_t> days_back) {
    constexpr int32_t max_days = BREAK_LIMITS.max_days;
    const auto count = static_cast<int32_t>(days_back.size());
    int32_t latest = 0;
    int32_t k = 1;
    for (;; ++k) {
        if (k > count) return {};
        const int32_t days = days_back[k - 1];
        if (days == MISSING) continue;
        latest = days;
        if (days <= max_days) break;
    }
    LongRuns runs{k, latest > ACTIVITY_LIMITS.max_first_gap ? 0 : k};
    bool active = runs.activity != 0;
    for (++k; k <= count; ++k) {
        const int32_t days = days_back[k - 1];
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

}  // namespace

void find_form_cycles(const card::RaceCard& card, FormCycles& cycles) {
    cycles = FormCycles{};
    const int32_t n = race_entries(card);
    std::array<int32_t, card::PACELINES> days_back;
    for (int32_t j = 1; j <= n; ++j) {
        // The days back of the entry's past races (card::past_races_days_back). The stretch
        // scan passes over the races after the last one within its age: it reads none of them.
        const int32_t count = pacelines_of(card, j);
        int32_t recent = 0;
        for (int32_t k = 1; k <= count; ++k) {
            const int32_t days = util::DAYS_PAST(card.PL_DATE(j, k), card.TODAY_DATE);
            days_back[k - 1] = days;
            if (days != MISSING && days <= STRETCH_LIMITS.max_days) recent = k;
        }
        const LongRuns runs = break_and_activity(std::span<const int32_t>(days_back.data(), count));
        cycles.breaks[j - 1] = runs.breaks;
        cycles.stretches[j - 1] = card::races_in_current_cycle(
            STRETCH_LIMITS.max_days, STRETCH_LIMITS.max_gap, STRETCH_LIMITS.max_first_gap,
            std::span<const int32_t>(days_back.data(), recent));
        cycles.activity[j - 1] = runs.activity;
    }
}

}  // namespace dorb::engine
