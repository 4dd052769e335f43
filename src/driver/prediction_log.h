#pragma once
// The log file "DORB.log": every prediction's section is appended to it, run after run. The log
// is opened by the first prediction of a run and kept open for the rest of it; it is never
// reached through a symbolic link, and a section that cannot be written whole is taken back.

#include <string_view>

#include "predict/prediction.h"

namespace dorb::driver {

inline constexpr std::string_view LOG_FILE_NAME = "DORB.log";

class PredictionLog {
  public:
    // Appends the prediction's section; false when the log could not be opened or written, the
    // log then holding what it held before.
    bool append(const predict::Prediction& prediction);
    // Closes the log; the next prediction opens it again. False when a record was lost.
    bool close();

  private:
    // The log's unit, opening the log when it is not open; -1 when it cannot be opened.
    int32_t open();

    int32_t unit_ = -1;
};

}  // namespace dorb::driver
