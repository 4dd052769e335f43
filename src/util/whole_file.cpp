/*
 * Reads a regular file whole into a string or a FileBytes by one shared route. Both
 * read_whole_file overloads empty their target and pass read_path two lambdas, one that makes room
 * and one that sets the final length. read_path opens the file, lets read_open_file check and read
 * it, and closes it again, so the size bound and the statuses are the same for both targets.
 */
#include "util/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace dorb::util {

namespace {

// grow(kept, room) gives room bytes whose first kept are those read so far; finish(filled)
// ends the bytes at what was read.
template <typename Grow, typename Finish>
WholeFileStatus read_open_file(int descriptor, std::size_t max_bytes, Grow grow, Finish finish) {
    struct stat info {};
    if (::fstat(descriptor, &info) != 0) return WholeFileStatus::read_error;
    if (!S_ISREG(info.st_mode)) return WholeFileStatus::not_regular;
    if (info.st_size < 0 || static_cast<uint64_t>(info.st_size) > max_bytes)
        return WholeFileStatus::too_large;
    const auto expected = static_cast<std::size_t>(info.st_size);
    // One byte more than the size shows a file that grew while being read.
    std::size_t room = expected + 1;
    char* bytes = grow(0, room);
    std::size_t filled = 0;
    for (;;) {
        const ssize_t got = ::read(descriptor, bytes + filled, room - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return WholeFileStatus::read_error;
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
        if (filled == room) {
            if (filled > max_bytes) return WholeFileStatus::too_large;
            // Doubling stops at one byte past the bound, which is enough to prove a file too
            // large. With a bound of 100 and a reported size of 60, room is 61, then 101, and a
            // 101st byte ends the read.
            room = std::min(room * 2, max_bytes + 1);
            bytes = grow(filled, room);
        }
    }
    finish(filled);
    return filled < expected ? WholeFileStatus::shrank : WholeFileStatus::ok;
}

template <typename Grow, typename Finish>
WholeFileStatus read_path(const char* path, std::size_t max_bytes, Grow grow, Finish finish) {
    const int descriptor = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return WholeFileStatus::cannot_open;
    const WholeFileStatus status = read_open_file(descriptor, max_bytes, grow, finish);
    const int reason = errno;  // what the read set, not the close
    ::close(descriptor);
    errno = reason;
    return status;
}

}  // namespace

FileBytes::FileBytes(std::string_view bytes)
    : bytes_(std::make_unique_for_overwrite<char[]>(bytes.size())), size_(bytes.size()) {
    if (!bytes.empty()) std::memcpy(bytes_.get(), bytes.data(), bytes.size());
}

WholeFileStatus read_whole_file(const char* path, std::size_t max_bytes, std::string& bytes) {
    bytes.clear();
    return read_path(
        path, max_bytes,
        [&](std::size_t, std::size_t room) {
            // resize keeps the bytes already read but may move them, so the pointer is fetched
            // afresh and kept is not needed.
            bytes.resize(room);
            return bytes.data();
        },
        [&](std::size_t filled) { bytes.resize(filled); });
}

WholeFileStatus read_whole_file(const char* path, std::size_t max_bytes, FileBytes& bytes) {
    bytes.bytes_.reset();
    bytes.size_ = 0;
    return read_path(
        path, max_bytes,
        [&](std::size_t kept, std::size_t room) {
            auto grown = std::make_unique_for_overwrite<char[]>(room);
            // The first call comes with kept 0 and no old buffer, and memcpy must not be given a
            // null pointer.
            if (kept != 0) std::memcpy(grown.get(), bytes.bytes_.get(), kept);
            bytes.bytes_ = std::move(grown);
            return bytes.bytes_.get();
        },
        [&](std::size_t filled) { bytes.size_ = filled; });
}

}  // namespace dorb::util
