#pragma once
// The prediction of the race on the card, without a terminal: every running entry rated, the
// predicted order of finish with its marks, the scratched entries, and the log's past-race
// table. The prediction screen, the log and the batch tool all work from this record.

#include <array>
#include <cstdint>

#include "card/race_card.h"
#include "predict/listing_line.h"
#include "predict/past_races.h"

namespace dorb::predict {

struct Prediction {
    Line title;           // log title record: program title, system date from column 71
    Line identification;  // track, date and race number
    Line heading;         // race description and the column titles
    // The ranked entries in predicted order, then the scratched ones.
    std::array<Line, card::ENTRY_SLOTS> listing;
    int32_t listing_count = 0;
    std::array<Line, PAST_RACE_LINES> past_races;
    int32_t past_race_count = 0;
};

// Rates the field and fills the prediction. Writes PREDICTION_SCORE of every running entry;
// afterwards the running entries fill the first slots in their previous order, the scratched
// post positions follow, and ENTRY_COUNT covers the highest post position of the program.
void predict_race(Prediction& prediction);

}  // namespace dorb::predict
