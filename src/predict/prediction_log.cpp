#include "predict/prediction_log.h"

#include "util/file_units.h"

namespace dorb::predict {

namespace {

int32_t log_unit = -1;

}  // namespace

int32_t prediction_log_unit() {
    if (log_unit == -1) {
        int32_t unit = -1;
        util::NEXT_AVAILABLE_UNIT(unit);
        // A unit that failed to open is not kept: another file could be opened on it later.
        if (util::open_file(unit, LOG_FILE_NAME, util::FileMode::truncate_create) ==
            util::IoStatus::ok)
            log_unit = unit;
    }
    return log_unit;
}

bool close_prediction_log() {
    if (log_unit == -1) return true;
    const bool closed = util::close_file(log_unit) == util::IoStatus::ok;
    log_unit = -1;
    return closed;
}

}  // namespace dorb::predict
