/*
 * Reads the slot's stored hundredths as odds, 350 giving 3.5; any negative cell becomes
 * odds::NO_MORNING_LINE.
 */
#include "predict/morning_line.h"

#include "odds/odds_line.h"

namespace dorb::predict {

double morning_line_of(const card::RaceCard& card, int32_t slot) {
    const int32_t hundredths = card.cell(slot, card::FieldId::MORNING_LINE);
    return hundredths >= 0 ? hundredths / 100.0 : odds::NO_MORNING_LINE;
}

}  // namespace dorb::predict
