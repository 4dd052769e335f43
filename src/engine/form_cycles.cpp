#include "engine/form_cycles.h"

#include <span>

#include "card/bookkeeping.h"
#include "engine/card_reading.h"

namespace dorb::engine {
namespace {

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

int32_t races_in_cycle(const CycleLimits& limits, std::span<const int32_t> days_back) {
    return card::races_in_current_cycle(limits.max_days, limits.max_gap, limits.max_first_gap,
                                        days_back);
}

}  // namespace

void find_form_cycles(const card::RaceCard& card, FormCycles& cycles) {
    cycles = FormCycles{};
    const int32_t n = race_entries(card);
    std::array<int32_t, card::PACELINES> days_back;
    for (int32_t j = 1; j <= n; ++j) {
        const int32_t count = card::past_races_days_back(j, card, days_back);
        const std::span<const int32_t> days(days_back.data(), count);
        cycles.breaks[j - 1] = races_in_cycle(BREAK_LIMITS, days);
        cycles.stretches[j - 1] = races_in_cycle(STRETCH_LIMITS, days);
        cycles.activity[j - 1] = races_in_cycle(ACTIVITY_LIMITS, days);
    }
}

}  // namespace dorb::engine
