#pragma once
// The last screen of a race: the predicted order of finish, twelve entries a page, then the
// scratched entries; the same list and the past-race table go to the log, and the race is saved
// to its own race file.

namespace dorb::predict {

// Rates the race on the card, shows and logs the prediction, and returns once the user has
// dismissed the list. Leaves the card as predict_race does, sorted by post position by the save.
void PREDICTION_SCREEN();

}  // namespace dorb::predict
