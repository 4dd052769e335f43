#include "driver/writable_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace dorb::driver {

// A nameless file is made and gone in one step; a file system without them gets a named probe,
// named as the program's temporaries are so that a later start removes one left by a crash.
bool working_folder_is_writable() {
    int fd = ::open(".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        return true;
    }
    if (errno != EOPNOTSUPP && errno != EISDIR) return false;
    char probe[32];
    std::snprintf(probe, sizeof probe, "DORB.%ld-0~", static_cast<long>(::getpid()));
    fd = ::open(probe, O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    ::close(fd);
    ::unlink(probe);
    return true;
}

}  // namespace dorb::driver
