#pragma once
// What the race selection screen remembers for the whole run.

#include <cstdint>

namespace dorb::screens {

struct RaceSelectionMemory {
    // The race number after its last completed edit; the next race proposed is one more.
    int32_t LAST_RACE_NUMBER = 0;
    // 1 until the screen is first accepted, then 2 ("Enter Next Race Number...").
    int32_t RACE_PROMPT_MODE = 1;
};

}  // namespace dorb::screens
