/*
 * Tells whether a race card holds results and copies them to another card of the same race. A
 * field counts as recorded when it is not MISSING. The same horse may have another slot in the
 * other card, so entries are matched by post position.
 */
#include "import/recorded_fields.h"

namespace dorb::import {

namespace {

using card::MISSING;
using card::RaceCard;

// The entry's recorded fields: the finish, the amounts it paid and its final odds.
bool entry_holds_results(const RaceCard& race, int32_t slot) {
    if (race.FINISH_POSITION(slot) != MISSING) return true;
    if (race.cell(slot, card::FieldId::FINAL_ODDS) != MISSING) return true;
    for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n)
        if (race.RESULT_AMOUNT(slot, n) != MISSING) return true;
    return false;
}

// Copies MISSING too, so a field not recorded in `from` is cleared in `to`.
void copy_entry_results(const RaceCard& from, int32_t from_slot, RaceCard& to, int32_t to_slot) {
    to.FINISH_POSITION(to_slot) = from.FINISH_POSITION(from_slot);
    to.FINAL_ODDS(to_slot) = from.cell(from_slot, card::FieldId::FINAL_ODDS);
    for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n)
        to.RESULT_AMOUNT(to_slot, n) = from.RESULT_AMOUNT(from_slot, n);
}

// Slots count from 1, which leaves 0 free to mean that no entry has the post.
int32_t slot_of_post(const RaceCard& race, int32_t post) {
    for (int32_t slot = 1; slot <= race.ENTRY_COUNT; ++slot)
        if (race.POST_POSITION(slot) == post) return slot;
    return 0;
}

}  // namespace

bool holds_recorded_fields(const RaceCard& race) {
    for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n)
        if (race.RACE_RESULT_AMOUNT(n) != MISSING) return true;
    for (int32_t slot = 1; slot <= race.ENTRY_COUNT; ++slot)
        if (entry_holds_results(race, slot)) return true;
    return false;
}

bool carry_recorded_fields(const RaceCard& recorded, RaceCard& fresh) {
    // All entries are checked before the first write, so that a refusal leaves nothing half
    // copied. An entry without results may be absent from `fresh`.
    for (int32_t slot = 1; slot <= recorded.ENTRY_COUNT; ++slot)
        if (entry_holds_results(recorded, slot) &&
            slot_of_post(fresh, recorded.POST_POSITION(slot)) == 0)
            return false;
    for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n)
        fresh.RACE_RESULT_AMOUNT(n) = recorded.RACE_RESULT_AMOUNT(n);
    // The check above ensures that slot_of_post finds a slot here.
    for (int32_t slot = 1; slot <= recorded.ENTRY_COUNT; ++slot)
        if (entry_holds_results(recorded, slot))
            copy_entry_results(recorded, slot, fresh,
                               slot_of_post(fresh, recorded.POST_POSITION(slot)));
    return true;
}

}  // namespace dorb::import
