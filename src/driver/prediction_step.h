#pragma once
// The prediction step of the screen sequence: the race on the card predicted, its scores
// recorded, its section logged, the race saved to its race file, and the prediction shown.

#include "driver/prediction_log.h"
#include "fields/help.h"

namespace dorb::driver {

void prediction_step(PredictionLog& log, fields::HelpText& help);

}  // namespace dorb::driver
