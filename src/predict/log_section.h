#pragma once
// The log section of one prediction: title, race, the predicted order and the past-race table,
// ending with a form feed. Written as UTF-8, to the log file or to any other unit.

#include <cstdint>

#include "predict/prediction.h"
#include "util/file_units.h"

namespace dorb::predict {

// Puts every record of the section into the unit's buffer, which goes out as it fills; error
// when any record could not be written.
util::IoStatus put_log_section(int32_t unit, const Prediction& prediction);
// put_log_section, then the section sent to the file at once, whole: the log file's writer.
util::IoStatus write_log_section(int32_t unit, const Prediction& prediction);

}  // namespace dorb::predict
