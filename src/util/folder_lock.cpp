#include "util/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <thread>

namespace dorb::util {

namespace {

constexpr std::chrono::milliseconds RETRY_INTERVAL(50);

// 0 when locked, else the reason.
int try_lock(int fd) {
    int rc;
    do rc = ::flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

}  // namespace

// The folder itself is locked, not a file in it: files are replaced by renaming new ones over
// them, which would leave a lock on the old one behind. A file system that cannot lock lets the
// program run, as it did before locks.
FolderLock::FolderLock(const char* folder, std::chrono::milliseconds patience) {
    fd_ = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;
    for (auto waited = std::chrono::milliseconds(0);; waited += RETRY_INTERVAL) {
        if (try_lock(fd_) != EWOULDBLOCK) return;
        if (waited >= patience) break;
        std::this_thread::sleep_for(RETRY_INTERVAL);
    }
    taken_elsewhere_ = true;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace dorb::util
