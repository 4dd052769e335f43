#pragma once
// The log file "DORB.log": emptied or created by the first prediction of a run and kept open
// for the rest of it, so every later prediction of the run follows the earlier ones.

#include <cstdint>
#include <string_view>

namespace dorb::predict {

inline constexpr std::string_view LOG_FILE_NAME = "DORB.log";

// The log's unit, opening the log on the first call of the run. When the file cannot be opened
// the answer is -1, on which every write fails, and the next call tries again.
int32_t prediction_log_unit();
// Closes the log; the next prediction starts it afresh. False when a record was lost.
bool close_prediction_log();

}  // namespace dorb::predict
