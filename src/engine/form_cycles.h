#pragma once
// Each entry's current form cycle as the factors that read one limit it: the races of its
// unbroken recent run, found from its past races' days back counted once for all of them; and
// those days back, which the factors that weigh a race's age read as well.

#include <array>
#include <cstdint>

#include "card/race_card.h"

namespace dorb::engine {

struct FormCycles {
    // Per entry (index entry - 1): the position of the last race of the run.
    std::array<int32_t, card::ENTRY_SLOTS> breaks{};     // races at most 180 days apart
    std::array<int32_t, card::ENTRY_SLOTS> stretches{};  // recent races, 30 days apart
    std::array<int32_t, card::ENTRY_SLOTS> activity{};   // 45 days apart and to today
    // util::DAYS_PAST(PL_DATE(entry, k), TODAY_DATE) at [k - 1][entry - 1], for the entry's
    // races 1..PACELINE_COUNT kept within the pacelines; the other cells are not set.
    std::array<std::array<int32_t, card::ENTRY_SLOTS>, card::PACELINES> days_back;

    int32_t days_back_of(int32_t entry, int32_t race) const {
        return days_back[static_cast<std::size_t>(race - 1)][static_cast<std::size_t>(entry - 1)];
    }
};

// The cycles of entries 1..ENTRY_COUNT and the days back of their past races; the cycles of the
// slots after them are left at 0.
void find_form_cycles(const card::RaceCard& card, FormCycles& cycles);

}  // namespace dorb::engine
