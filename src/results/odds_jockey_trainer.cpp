/*
 * Puts one starter's odds, jockey and trainer into the shared race card, odds by slot but names by
 * post.
 */
#include "results/odds_jockey_trainer.h"

#include "card/race_card.h"
#include "card/race_file_schema.h"

namespace dorb::results {

void record_final_odds(int32_t slot, int64_t odds_cents) {
    // Checked as 64 bits before the cast, so an oversized value becomes MISSING instead of being
    // cut down to wrong odds.
    const bool legal = odds_cents >= 0 && odds_cents <= card::schema::LONGEST_ODDS;
    card::RACE_CARD.FINAL_ODDS(slot) = legal ? static_cast<int32_t>(odds_cents) : card::MISSING;
}

void record_jockey(int32_t post, std::string_view name) {
    if (!name.empty()) card::RACE_CARD.JOCKEY(post) = util::TextView(name);
}

void record_trainer(int32_t post, std::string_view name) {
    if (!name.empty()) card::RACE_CARD.TRAINER(post) = util::TextView(name);
}

}  // namespace dorb::results
