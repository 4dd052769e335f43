#pragma once
// Whether the working folder takes new files: the backup, the race files and the log are all
// written there.

namespace dorb::driver {

// True when a file can be made in the working folder. The probe leaves nothing behind.
bool working_folder_is_writable();

inline constexpr const char* READ_ONLY_FOLDER_QUESTION =
    "This folder cannot be written: nothing will be saved. Go on...?  Y(es) or N(o)";

}  // namespace dorb::driver
