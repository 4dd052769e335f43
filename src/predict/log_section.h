#pragma once
// The log section of one prediction: title, race, the predicted order and the past-race table,
// ending with a form feed. Written as UTF-8, to the log file or to any other unit.

#include <cstdint>

#include "predict/prediction.h"
#include "util/file_units.h"

namespace dorb::predict {

// Writes every record of the section; error when any record could not be written.
util::IoStatus write_log_section(int32_t unit, const Prediction& prediction);

}  // namespace dorb::predict
