#pragma once
// The backup file: a race file under a fixed name, so that "/RESTORE" can take the work up again
// after the program ended any way other than through the exit question.

#include <string_view>

#include "util/text.h"

namespace dorb::driver {

inline constexpr std::string_view BACKUP_FILE = "DORB$DAT.tmp";

void BACKUP_FILE_NAME(util::TextRef name);
// Writes the race card to the backup file; a failed backup is silent.
void WRITE_BACKUP_FILE();
// Removes the backup file if there is one.
void DELETE_BACKUP_FILE();

}  // namespace dorb::driver
