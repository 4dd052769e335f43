#pragma once
// The last screen of a race: the predicted order of finish, twelve entries a page, then the
// scratched entries.

#include "fields/help.h"
#include "predict/prediction.h"

namespace dorb::screens {

// Shows the prediction and returns once the user has dismissed the list; then reports a file
// that could not be written when files_written is false.
void PREDICTION_SCREEN(fields::HelpText& help, const predict::Prediction& prediction,
                       bool files_written);

}  // namespace dorb::screens
