#include "backtest/ranking.h"

#include "card/bookkeeping.h"
#include "card/record_fields.h"
#include "predict/prediction.h"

namespace dorb::backtest {

namespace {

// Columns of the post position in a listed line.
constexpr int32_t LISTED_POST_FIRST = 4;
constexpr int32_t LISTED_POST_WIDTH = 2;

int32_t running_entries() {
    card::RaceCard& c = card::RACE_CARD;
    int32_t running = 0;
    for (int32_t i = 1; i <= c.ENTRY_COUNT && i <= card::ENTRY_SLOTS; ++i)
        if (!c.is_scratched(i)) ++running;
    return running;
}

}  // namespace

// The prediction lists the running entries first, in its order (equal rounded scores keep the
// order of the unrounded ones), so the order is read from its listing.
void rank_race(Ranking& ranking) {
    static predict::Prediction prediction;
    const int32_t running = running_entries();
    card::RaceCard& c = card::RACE_CARD;
    predict::predict_race(c, prediction, predict::PastRaceTable::left_out);
    card::RECORD_SCORES(prediction.scores);
    ranking.count = 0;
    for (int32_t row = 0; row < running && row < prediction.listing_count; ++row) {
        int32_t post = 0;
        if (!card::record::get_integer(prediction.listing[static_cast<std::size_t>(row)],
                                       LISTED_POST_FIRST, LISTED_POST_WIDTH, post) ||
            post < 1 || post > card::ENTRY_SLOTS)
            continue;
        const int32_t slot = c.FILE_SLOT(post);
        if (slot < 1 || slot > card::ENTRY_SLOTS) continue;
        ranking.entries[static_cast<std::size_t>(ranking.count++)] = {post,
                                                                      c.PREDICTION_SCORE(slot)};
    }
}

}  // namespace dorb::backtest
