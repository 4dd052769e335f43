#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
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

}  // namespace

void remove_abandoned_temporaries() {
    DIR* folder = ::opendir(".");
    if (folder == nullptr) return;
    const uid_t me = ::getuid();
    while (const dirent* entry = ::readdir(folder)) {
        const pid_t pid = writer_of(entry->d_name);
        if (pid <= 0 || pid == ::getpid() || !process_is_gone(pid)) continue;
        // Only plain files of this user: never a link, a folder or someone else's file.
        struct stat info;
        if (::lstat(entry->d_name, &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != me)
            continue;
        ::unlink(entry->d_name);
    }
    ::closedir(folder);
}

}  // namespace dorb::util
