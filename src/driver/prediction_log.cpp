#include "driver/prediction_log.h"

#include "predict/log_section.h"
#include "util/file_units.h"

namespace dorb::driver {

// The next prediction tries again when the file cannot be opened.
int32_t PredictionLog::open() {
    if (unit_ == -1) {
        int32_t unit = -1;
        util::NEXT_AVAILABLE_UNIT(unit);
        // A unit that failed to open is not kept: another file could be opened on it later.
        if (util::open_file(unit, LOG_FILE_NAME, util::FileMode::append_create) ==
            util::IoStatus::ok)
            unit_ = unit;
    }
    return unit_;
}

bool PredictionLog::append(const predict::Prediction& prediction) {
    const int32_t unit = open();
    if (unit == -1) return false;
    const int64_t size_before = util::file_size(unit);
    if (size_before >= 0 && predict::write_log_section(unit, prediction) == util::IoStatus::ok)
        return true;
    // Half a section would stand before every later one: the log goes back to where it was.
    if (size_before >= 0) util::cut_file(unit, size_before);
    return false;
}

bool PredictionLog::close() {
    if (unit_ == -1) return true;
    const bool closed = util::close_file(unit_) == util::IoStatus::ok;
    unit_ = -1;
    return closed;
}

}  // namespace dorb::driver
