#include "driver/prediction_step.h"

#include "card/bookkeeping.h"
#include "card/race_card.h"
#include "card/race_file.h"
#include "driver/prediction_log.h"
#include "predict/prediction.h"
#include "screens/prediction_screen.h"
#include "util/file_units.h"

namespace dorb::driver {
namespace {

// Writes the card to the race file named by its track, date and race number, in the current
// directory, replacing an older one whole; false when that fails.
bool save_predicted_race() {
    util::Text<card::RACE_FILE_NAME_LENGTH> name;
    card::CONSTRUCT_FILE_NAME(name);
    return card::save_race_file(name);
}

}  // namespace

void prediction_step(PredictionLog& log, fields::HelpText& help) {
    predict::Prediction prediction;
    predict::predict_race(card::RACE_CARD, prediction);
    card::record_scores(prediction.scores);
    // Logged and saved before the list is shown, so a run that ends at its first pause loses
    // neither. The save leaves the card sorted by post position.
    const bool logged = log.append(prediction);
    const bool saved = save_predicted_race();
    screens::PREDICTION_SCREEN(help, prediction, logged && saved);
}

}  // namespace dorb::driver
