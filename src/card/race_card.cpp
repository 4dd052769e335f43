#include "card/race_card.h"

namespace dorb::card {

RaceCard RACE_CARD;
ScreenLayout SCREEN_LAYOUT;

void RaceCard::copy_entry(int32_t from, int32_t to) {
    for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c) cell(to, c) = cell(from, c);
}

void ENTRY_SCRATCHED(int32_t slot) {
    for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c) RACE_CARD.cell(slot, c) = MISSING;
    RACE_CARD.ENTRY_NAME(slot).clear();
    RACE_CARD.POST_POSITION(slot) = slot;
    RACE_CARD.set_scratched(slot, true);
}

void DATA_INITIALIZATION(int32_t& status) {
    RaceCard& card = RACE_CARD;
    card.TODAY_TRACK.clear();
    card.TODAY_DATE = MISSING;
    card.RACE_NUMBER = MISSING;
    card.TODAY_DISTANCE = MISSING;
    card.TODAY_CLASS = MISSING;
    card.TODAY_PRICE = MISSING;
    card.AGE_GROUP = MISSING;
    card.PROGRAM_ENTRIES = MISSING;
    card.ENTRY_COUNT = MISSING;
    card.ENTRY_BEING_KEYED = 0;
    card.race_result_amounts.fill(MISSING);
    // Every slot as ENTRY_SCRATCHED leaves it, the table cleared at once.
    card.entries.fill(MISSING);
    for (EntryName& name : card.entry_names) name.clear();
    for (int32_t slot = 1; slot <= ENTRY_SLOTS; ++slot) {
        card.POST_POSITION(slot) = slot;
        card.set_scratched(slot, true);
    }
    status = 0;
}

}  // namespace dorb::card
