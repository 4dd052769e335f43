#pragma once
// The folder a batch program writes race files into, held for its run: the lock the interactive
// program holds (waited for a moment, as another batch run may be about to end), the temporaries
// that ended runs left there removed, and the program's own removed when SIGINT, SIGTERM or
// SIGHUP ends it. One at a time.

#include <chrono>
#include <string>

#include "util/folder_lock.h"

namespace dorb::util {

inline constexpr std::chrono::milliseconds FOLDER_PATIENCE(2000);

class BatchFolder {
  public:
    // program names the messages; an empty folder is the current one.
    BatchFolder(const char* program, const std::string& folder,
                std::chrono::milliseconds patience = FOLDER_PATIENCE);
    ~BatchFolder();
    BatchFolder(const BatchFolder&) = delete;
    BatchFolder& operator=(const BatchFolder&) = delete;

    // 0 when the folder is the program's for the run; else the exit status, the reason on
    // standard error: 2 when it is not a folder (bad usage), 1 when another program holds it.
    int refusal() const { return refusal_; }

  private:
    FolderLock lock_;
    int refusal_ = 0;
};

}  // namespace dorb::util
