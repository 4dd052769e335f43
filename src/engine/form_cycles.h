#pragma once
// Each entry's current form cycle as the factors that read one limit it: the races of its
// unbroken recent run, found from its past races' days back counted once for all of them.

#include <array>
#include <cstdint>

#include "card/race_card.h"

namespace dorb::engine {

struct FormCycles {
    // Per entry (index entry - 1): the position of the last race of the run.
    std::array<int32_t, card::ENTRY_SLOTS> breaks{};     // races at most 180 days apart
    std::array<int32_t, card::ENTRY_SLOTS> stretches{};  // recent races, 30 days apart
    std::array<int32_t, card::ENTRY_SLOTS> activity{};   // 45 days apart and to today
};

// The cycles of entries 1..ENTRY_COUNT; the slots after them are left at 0.
void find_form_cycles(const card::RaceCard& card, FormCycles& cycles);

}  // namespace dorb::engine
