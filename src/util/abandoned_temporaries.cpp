#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <cstring>

#include "util/file_units.h"

namespace dorb::util {

namespace {

// The process id of a temporary's name "name.<pid>-<n>~", or 0 when the name has another shape.
pid_t writer_of(const char* name) {
    const char* dot = std::strrchr(name, '.');
    if (dot == nullptr || dot == name) return 0;
    const char* c = dot + 1;
    long pid = 0;
    for (; *c >= '0' && *c <= '9'; ++c) {
        pid = pid * 10 + (*c - '0');
        if (pid > 1L << 30) return 0;
    }
    if (c == dot + 1 || *c++ != '-') return 0;
    const char* counter = c;
    while (*c >= '0' && *c <= '9') ++c;
    if (c == counter || c[0] != '~' || c[1] != '\0') return 0;
    return static_cast<pid_t>(pid);
}

bool process_is_gone(pid_t pid) {
    return ::kill(pid, 0) != 0 && errno == ESRCH;
}

// Removes the temporaries in the open folder whose writer is wanted: only plain files of this
// user, never a link, a folder or someone else's file. The folder is read with the system call
// into a buffer of its own, so this is async-signal-safe.
template <class Wanted>
void remove_temporaries_in(int folder, Wanted wanted) {
    if (::lseek(folder, 0, SEEK_SET) != 0) return;
    const uid_t me = ::getuid();
    alignas(dirent64) char entries[4096];
    for (;;) {
        const ssize_t filled = ::getdents64(folder, entries, sizeof entries);
        if (filled <= 0) return;
        for (ssize_t at = 0; at < filled;) {
            const auto* entry = reinterpret_cast<const dirent64*>(entries + at);
            at += entry->d_reclen;
            const pid_t pid = writer_of(entry->d_name);
            if (pid <= 0 || !wanted(pid)) continue;
            struct stat info;
            if (::fstatat(folder, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) != 0 ||
                !S_ISREG(info.st_mode) || info.st_uid != me)
                continue;
            ::unlinkat(folder, entry->d_name, 0);
        }
    }
}

}  // namespace

void remove_abandoned_temporaries(const char* folder) {
    const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    const pid_t me = ::getpid();
    remove_temporaries_in(fd, [me](pid_t pid) { return pid != me && process_is_gone(pid); });
    ::close(fd);
}

void remove_own_temporaries(int folder) {
    const pid_t me = ::getpid();
    remove_temporaries_in(folder, [me](pid_t pid) { return pid == me; });
}

}  // namespace dorb::util
