#pragma once
// The entry a per-entry screen works on.

#include <cstdint>

#include "card/race_card.h"
#include "util/text.h"

namespace dorb::screens {

// What stands in place of the name of a scratched horse.
inline constexpr util::TextView SCRATCH_MARK = "<scratch>";

// Entry numbers the card has room for; the screens leave backwards for any other.
bool is_entry_slot(int32_t entry);
// The name of the horse in the entry: names are kept by post position. A post position that
// names no slot falls back to the entry number, so a damaged card never indexes outside it.
card::EntryName& horse_name(int32_t entry);

}  // namespace dorb::screens
