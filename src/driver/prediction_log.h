#pragma once
// The log file "DORB.log": every prediction's section is appended to it, run after run. The log
// is opened by the first prediction of a run and kept open for the rest of it; it is never
// reached through a symbolic link, and a section that cannot be written whole is taken back.

#include <string_view>

#include "predict/prediction.h"

namespace dorb::driver {

inline constexpr std::string_view LOG_FILE_NAME = "DORB.log";

// Appends the prediction's section; false when the log could not be opened or written, the log
// then holding what it held before.
bool log_prediction(const predict::Prediction& prediction);
// Closes the log; the next prediction opens it again. False when a record was lost.
bool close_prediction_log();

}  // namespace dorb::driver
