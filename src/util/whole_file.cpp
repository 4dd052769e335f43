/*
 * Loads a regular file into a string and tells by a status how that went. read_whole_file owns the
 * descriptor: it opens it, hands it to read_open_file and closes it whatever the outcome.
 * read_open_file sizes its buffer from fstat but goes by what read delivers, so a file that
 * changes size meanwhile is still held to max_bytes.
 */
#include "util/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace dorb::util {

namespace {

WholeFileStatus read_open_file(int descriptor, std::size_t max_bytes, std::string& bytes) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) return WholeFileStatus::read_error;
    if (!S_ISREG(info.st_mode)) return WholeFileStatus::not_regular;
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > max_bytes)
        return WholeFileStatus::too_large;
    const auto expected = static_cast<std::size_t>(info.st_size);
    // One byte more than the size shows a file that grew while being read.
    bytes.resize(expected + 1);
    std::size_t filled = 0;
    // There is room in the buffer at each read, so 0 can only mean the end: a file of 10 bytes
    // gets 11, and the read for the spare byte returns 0.
    for (;;) {
        const ssize_t got = ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return WholeFileStatus::read_error;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        if (filled == bytes.size()) {
            if (filled > max_bytes) return WholeFileStatus::too_large;
            // Capped at one byte past the bound: filling that byte is what proves the file too
            // large.
            bytes.resize(std::min(bytes.size() * 2, max_bytes + 1));
        }
    }
    bytes.resize(filled);
    return filled < expected ? WholeFileStatus::shrank : WholeFileStatus::ok;
}

}  // namespace

WholeFileStatus read_whole_file(const char* path, std::size_t max_bytes, std::string& bytes) {
    bytes.clear();
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return WholeFileStatus::cannot_open;
    const WholeFileStatus status = read_open_file(descriptor, max_bytes, bytes);
    const int reason = errno;  // what the read set, not the close
    ::close(descriptor);
    errno = reason;
    return status;
}

}  // namespace dorb::util
