#pragma once
// One program per working folder: the folder holds one backup file, which two programs would
// overwrite and delete under each other.

namespace dorb::driver {

// Holds an exclusive lock on the working folder for its lifetime.
class WorkingFolderLock {
  public:
    WorkingFolderLock();
    ~WorkingFolderLock();
    WorkingFolderLock(const WorkingFolderLock&) = delete;
    WorkingFolderLock& operator=(const WorkingFolderLock&) = delete;

    // False when another program holds the folder.
    bool held() const { return !taken_elsewhere_; }

  private:
    int fd_ = -1;
    bool taken_elsewhere_ = false;
};

inline constexpr const char* FOLDER_IN_USE_MESSAGE = "DORB is already running in this folder.";

}  // namespace dorb::driver
