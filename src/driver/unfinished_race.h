#pragma once
// The backup left by a run that ended unexpectedly, found at a start without a race file named.

#include "driver/main_screen.h"

namespace dorb::driver {

inline constexpr const char* OLD_BACKUP_FILE = "DORB$DAT.old";

// When there is a backup, asks whether to take its race up: true to take it up. A "no" keeps
// it as OLD_BACKUP_FILE (one generation), so that starting afresh never overwrites it.
bool take_up_unfinished_race(Frame& frame);

}  // namespace dorb::driver
