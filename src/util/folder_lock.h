#pragma once
// One program writing in a folder at a time. The interactive program keeps one backup file there,
// which two copies would overwrite and delete under each other, and it saves the race it has open
// over whatever a batch program recorded in that file meanwhile. Every program that writes race
// files holds the lock for its run; one that only reads them needs none, since each file is
// replaced whole by a rename.

#include <chrono>

namespace dorb::util {

// Holds an exclusive lock on a folder for its lifetime.
class FolderLock {
  public:
    // Takes the lock at once, or, given patience, tries again every few hundredths of a second
    // for up to that long.
    explicit FolderLock(const char* folder = ".",
                        std::chrono::milliseconds patience = std::chrono::milliseconds(0));
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when another program holds the folder.
    bool held() const { return !taken_elsewhere_; }
    // The folder open for reading, -1 when it could not be opened.
    int descriptor() const { return fd_; }

  private:
    int fd_ = -1;
    bool taken_elsewhere_ = false;
};

}  // namespace dorb::util
