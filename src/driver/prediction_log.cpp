#include "driver/prediction_log.h"

#include "predict/log_section.h"
#include "util/file_units.h"

namespace dorb::driver {

namespace {

int32_t log_unit = -1;

// The log's unit, opening the log when it is not open. -1 when the file cannot be opened; the
// next prediction tries again.
int32_t open_log() {
    if (log_unit == -1) {
        int32_t unit = -1;
        util::NEXT_AVAILABLE_UNIT(unit);
        // A unit that failed to open is not kept: another file could be opened on it later.
        if (util::open_file(unit, LOG_FILE_NAME, util::FileMode::append_create) ==
            util::IoStatus::ok)
            log_unit = unit;
    }
    return log_unit;
}

}  // namespace

bool log_prediction(const predict::Prediction& prediction) {
    const int32_t unit = open_log();
    if (unit == -1) return false;
    const int64_t size_before = util::file_size(unit);
    if (size_before >= 0 && predict::write_log_section(unit, prediction) == util::IoStatus::ok)
        return true;
    // Half a section would stand before every later one: the log goes back to where it was.
    if (size_before >= 0) util::cut_file(unit, size_before);
    return false;
}

bool close_prediction_log() {
    if (log_unit == -1) return true;
    const bool closed = util::close_file(log_unit) == util::IoStatus::ok;
    log_unit = -1;
    return closed;
}

}  // namespace dorb::driver
