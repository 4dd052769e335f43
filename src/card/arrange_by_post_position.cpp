#include "card/race_card.h"
#include "card/race_file.h"
#include "util/tables.h"

namespace dorb::card {

// After READ_FILE every post position 1..20 sits in exactly one slot (the file's entries first,
// the missing ones after them), so sorting all 20 slots puts post position p into slot p.
void ARRANGE_BY_POST_POSITION() {
    RaceCard& card = RACE_CARD;
    util::ORDER('A', column::POST_POSITION, ENTRY_SLOTS, ENTRY_COLUMNS, ENTRY_SLOTS,
                card.entry_table());
    for (int32_t slot = 1; slot <= ENTRY_SLOTS; ++slot)
        if (card.is_scratched(slot)) ENTRY_SCRATCHED(slot);
    // FILE_SLOT is keyed by post position, so the sort scrambled it: rebuild it.
    for (int32_t p = 1; p <= ENTRY_SLOTS; ++p) card.FILE_SLOT(p) = MISSING;
    for (int32_t slot = 1; slot <= ENTRY_SLOTS; ++slot) {
        const int32_t post = card.POST_POSITION(slot);
        if (!card.is_scratched(slot) && post >= 1 && post <= ENTRY_SLOTS)
            card.FILE_SLOT(post) = slot;
    }
    card.ENTRY_COUNT = card.PROGRAM_ENTRIES;
}

}  // namespace dorb::card
