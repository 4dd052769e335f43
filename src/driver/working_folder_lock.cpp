#include "driver/working_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace dorb::driver {

// The folder itself is locked, not the backup: the backup is replaced by renaming a new file
// over it, which would leave a lock on the old one behind. A file system that cannot lock lets
// the program run, as it did before locks.
WorkingFolderLock::WorkingFolderLock() {
    fd_ = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    int rc;
    do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc != 0 && errno == EWOULDBLOCK) taken_elsewhere_ = true;
}

WorkingFolderLock::~WorkingFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace dorb::driver
