/*
 * Checks entry numbers against the card's slots and finds a horse's name by its post position.
 */
#include "screens/entry_slot.h"

namespace dorb::screens {

bool is_entry_slot(int32_t entry) {
    return entry >= 1 && entry <= card::ENTRY_SLOTS;
}

card::EntryName& horse_name(int32_t entry) {
    const int32_t post = card::RACE_CARD.POST_POSITION(entry);
    return card::RACE_CARD.ENTRY_NAME(is_entry_slot(post) ? post : entry);
}

}  // namespace dorb::screens
