#include "util/file_units.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <span>

#include "util/text_utils.h"

namespace dorb::util {

namespace {

constexpr std::size_t BUFFER_SIZE = 4096;
constexpr std::size_t PATH_SIZE = MAX_PATH_LENGTH + 1;

using Path = std::array<char, PATH_SIZE>;

enum class Buffered { nothing, read_data, write_data };

struct Unit {
    bool open = false;
    FileMode mode = FileMode::read_existing;
    int fd = -1;
    bool owns_fd = true;
    bool write_failed = false;
    int64_t size_when_opened = -1;  // read_existing: the size the open found
    Path path{};                    // the name as given
    Path temporary{};               // write_replace: the file actually written
    Buffered buffered = Buffered::nothing;
    std::size_t position = 0;  // next byte to read
    std::size_t filled = 0;    // bytes held
    std::array<char, BUFFER_SIZE> buffer{};
};

std::array<Unit, MAX_UNITS> units;
// Standard output's write buffer: a batch program's output is the bulk of its work, and goes out
// in large blocks, a megabyte at a time (a few hundred race files' log sections, one write for
// them). Pages the output never reaches are never touched. One unit at a time holds standard
// output.
std::array<char, 1024 * 1024> standard_output_buffer;
ReplaceBatch* open_batch = nullptr;

// The temporaries being written, for a signal handler to remove: set before the first byte goes
// in, cleared once the file is renamed or removed. Plain data at namespace scope, for the
// handler.
struct PendingTemporaries {
    char names[MAX_UNITS][PATH_SIZE];
    volatile sig_atomic_t pending[MAX_UNITS];
};

PendingTemporaries temporaries;

Unit* find_unit(int32_t unit) {
    if (unit < 1 || unit > MAX_UNITS) return nullptr;
    return &units[static_cast<std::size_t>(unit - 1)];
}

Unit* open_unit(int32_t unit) {
    Unit* u = find_unit(unit);
    return u != nullptr && u->open ? u : nullptr;
}

// The name without trailing blanks as a C string; false when it cannot name a file.
bool to_path(TextView name, Path& path) {
    const std::size_t length = static_cast<std::size_t>(STRLEN(name));
    if (length == 0 || length >= path.size()) return false;
    for (std::size_t i = 0; i < length; ++i) {
        if (name[i] == '\0') return false;
        path[i] = name[i];
    }
    path[length] = '\0';
    return true;
}

int open_retry(const char* path, int flags, mode_t mode) {
    int fd;
    do fd = ::open(path, flags | O_CLOEXEC, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

bool write_all(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool sync_retry(int fd) {
    int rc;
    do rc = ::fsync(fd);
    while (rc < 0 && errno == EINTR);
    return rc == 0;
}

// Syncs the folder that holds path, so that a rename in it lasts; a fixed buffer, as the
// interactive program saves through it. A file system that cannot sync folders counts as done.
bool sync_folder_of(const char* path) {
    std::array<char, PATH_MAX> folder{};
    const char* slash = std::strrchr(path, '/');
    if (slash == nullptr) {
        folder[0] = '.';
    } else {
        const std::size_t length = slash == path ? 1 : static_cast<std::size_t>(slash - path);
        if (length >= folder.size()) return false;
        std::memcpy(folder.data(), path, length);
    }
    const int fd = open_retry(folder.data(), O_RDONLY | O_DIRECTORY, 0);
    if (fd < 0) return false;
    const bool synced = sync_retry(fd) || errno == EINVAL;
    return ::close(fd) == 0 && synced;
}

void drop_buffer(Unit& u) {
    u.buffered = Buffered::nothing;
    u.position = u.filled = 0;
}

// A closed unit as at start-up; its names and buffer (12 KB) are left, as every open sets them.
void forget(Unit& u) {
    u.open = false;
    u.mode = FileMode::read_existing;
    u.fd = -1;
    u.owns_fd = true;
    u.write_failed = false;
    u.path[0] = u.temporary[0] = '\0';
    drop_buffer(u);
}

// Only open_standard_output gives a unit a descriptor it does not own.
std::span<char> write_buffer(Unit& u) {
    if (u.owns_fd) return u.buffer;
    return standard_output_buffer;
}

bool flush(Unit& u) {
    // Once a write has failed the file is incomplete, whatever is written after.
    if (u.buffered != Buffered::write_data) return !u.write_failed;
    const bool written = u.write_failed || write_all(u.fd, write_buffer(u).data(), u.filled);
    if (!written) u.write_failed = true;
    drop_buffer(u);
    return !u.write_failed;
}

bool readable(const Unit& u) {
    return u.mode == FileMode::read_existing || u.mode == FileMode::scratch;
}

// Appends the decimal digits of value at position at; false when the path is full.
bool append_number(Path& path, std::size_t& at, unsigned long value) {
    std::array<char, 24> digits{};
    std::size_t n = 0;
    do {
        digits[n++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value > 0);
    if (at + n >= path.size()) return false;
    while (n > 0) path[at++] = digits[--n];
    return true;
}

// A new file beside the target ("name.<pid>-<n>~"), under a name no other file has.
int create_temporary(const Path& target, Path& temporary) {
    static unsigned long counter = 0;
    const std::size_t length = std::strlen(target.data());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::size_t at = length;
        std::memcpy(temporary.data(), target.data(), length);
        temporary[at++] = '.';
        if (!append_number(temporary, at, static_cast<unsigned long>(::getpid()))) return -1;
        temporary[at++] = '-';
        if (!append_number(temporary, at, counter++) || at + 2 > temporary.size()) return -1;
        temporary[at++] = '~';
        temporary[at] = '\0';
        const int fd = open_retry(temporary.data(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// A FIFO, a device or a folder could block a read for ever, or never end: only regular files
// are read. Opened non-blocking, so that even a FIFO's open returns at once.
int open_regular(const char* path, int64_t* size = nullptr) {
    const int fd = open_retry(path, O_RDONLY | O_NONBLOCK, 0);
    if (fd < 0) return -1;
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return -1;
    }
    if (size != nullptr) *size = static_cast<int64_t>(info.st_size);
    return fd;
}

// The file that replaces another gets its permission bits.
int create_replacement(const Path& target, Path& temporary, std::size_t index) {
    const int fd = create_temporary(target, temporary);
    if (fd < 0) return fd;
    std::memcpy(temporaries.names[index], temporary.data(), temporary.size());
    temporaries.pending[index] = 1;
    struct stat info;
    if (::stat(target.data(), &info) == 0 && S_ISREG(info.st_mode))
        ::fchmod(fd, info.st_mode & 07777);
    return fd;
}

int open_descriptor(Unit& u, FileMode mode) {
    switch (mode) {
        case FileMode::read_existing:
            return open_regular(u.path.data(), &u.size_when_opened);
        case FileMode::write_replace:
            return create_replacement(u.path, u.temporary,
                                      static_cast<std::size_t>(&u - units.data()));
        case FileMode::append_create:
            // Non-blocking: a FIFO without a reader fails at once, one with a reader never holds
            // the program up (a write it does not take is a failed write). A planted link must
            // neither receive the records nor be followed to its target.
            return open_retry(u.path.data(),
                              O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOFOLLOW, 0666);
        case FileMode::truncate_create:
            return open_retry(u.path.data(), O_WRONLY | O_TRUNC | O_CREAT | O_NONBLOCK, 0666);
        case FileMode::scratch: {
            // Never an existing file or link: that could be someone else's file.
            const int fd = open_retry(u.path.data(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, 0600);
            if (fd >= 0 && ::unlink(u.path.data()) != 0) {
                ::close(fd);
                return -1;
            }
            return fd;
        }
    }
    return -1;
}

// Puts bytes into the write buffer, writing it out whenever it fills.
bool put(Unit& u, const char* data, std::size_t size) {
    const std::span<char> buffer = write_buffer(u);
    if (size > 0 && size <= buffer.size() - u.filled) {
        // The usual case: the whole run fits in the buffer as it is.
        u.buffered = Buffered::write_data;
        std::memcpy(buffer.data() + u.filled, data, size);
        u.filled += size;
        return true;
    }
    while (size > 0) {
        if (u.filled == buffer.size() && !flush(u)) return false;
        u.buffered = Buffered::write_data;
        const std::size_t room = buffer.size() - u.filled;
        const std::size_t n = size < room ? size : room;
        std::memcpy(buffer.data() + u.filled, data, n);
        u.filled += n;
        data += n;
        size -= n;
    }
    return true;
}

// The unit, ready to take records; null when it cannot be written.
Unit* writable_unit(int32_t unit) {
    Unit* u = open_unit(unit);
    if (u == nullptr || u->mode == FileMode::read_existing || u->write_failed) return nullptr;
    if (u->buffered == Buffered::read_data) {
        // Writing continues where reading stopped, not where the read-ahead ended.
        const off_t unread = static_cast<off_t>(u->filled - u->position);
        if (::lseek(u->fd, -unread, SEEK_CUR) < 0) return nullptr;
        drop_buffer(*u);
    }
    return u;
}

// Refills the read buffer; ok, end_of_file or error.
IoStatus fill(Unit& u) {
    if (!flush(u)) return IoStatus::error;
    ssize_t n;
    do n = ::read(u.fd, u.buffer.data(), u.buffer.size());
    while (n < 0 && errno == EINTR);
    if (n < 0) return IoStatus::error;
    u.position = 0;
    u.filled = static_cast<std::size_t>(n);
    u.buffered = n > 0 ? Buffered::read_data : Buffered::nothing;
    return n > 0 ? IoStatus::ok : IoStatus::end_of_file;
}

}  // namespace

// When every unit is taken this gives MAX_UNITS + 1, on which open_file fails.
void NEXT_AVAILABLE_UNIT(int32_t& unit) {
    int32_t n = 1;
    while (unit_is_open(n)) n = n + 1;
    unit = n;
}

bool file_exists(TextView name) {
    Path path;
    struct stat info;
    return to_path(name, path) && ::stat(path.data(), &info) == 0;
}

bool file_readable(TextView name) {
    Path path;
    if (!to_path(name, path)) return false;
    const int fd = open_regular(path.data());
    if (fd < 0) return false;
    ::close(fd);
    return true;
}

bool unit_is_open(int32_t unit) {
    return open_unit(unit) != nullptr;
}

IoStatus open_file(int32_t unit, TextView name, FileMode mode) {
    Unit* u = find_unit(unit);
    if (u == nullptr || u->open || !to_path(name, u->path)) return IoStatus::error;
    u->size_when_opened = -1;
    const int fd = open_descriptor(*u, mode);
    if (fd < 0) return IoStatus::error;
    u->open = true;
    u->mode = mode;
    u->fd = fd;
    u->owns_fd = true;
    u->write_failed = false;
    drop_buffer(*u);
    return IoStatus::ok;
}

IoStatus open_standard_output(int32_t unit) {
    Unit* u = find_unit(unit);
    if (u == nullptr || u->open) return IoStatus::error;
    for (const Unit& other : units)
        if (other.open && !other.owns_fd) return IoStatus::error;
    u->size_when_opened = -1;
    u->open = true;
    u->mode = FileMode::append_create;
    u->fd = STDOUT_FILENO;
    u->owns_fd = false;
    u->write_failed = false;
    drop_buffer(*u);
    return IoStatus::ok;
}

IoStatus read_rest(int32_t unit, std::span<char> buffer, std::size_t& size) {
    size = 0;
    Unit* u = open_unit(unit);
    if (u == nullptr || !readable(*u) || !flush(*u)) return IoStatus::error;
    if (u->buffered == Buffered::read_data) {
        size = std::min(u->filled - u->position, buffer.size());
        std::memcpy(buffer.data(), u->buffer.data() + u->position, size);
        u->position += size;
    }
    while (size < buffer.size()) {
        const ssize_t n = ::read(u->fd, buffer.data() + size, buffer.size() - size);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return IoStatus::error;
        if (n == 0) break;
        size += static_cast<std::size_t>(n);
    }
    return IoStatus::ok;
}

IoStatus read_record(int32_t unit, TextRef record, int32_t& length) {
    length = 0;
    Unit* u = open_unit(unit);
    if (u == nullptr || !readable(*u)) {
        record.fill();
        return IoStatus::error;
    }
    // Mostly the whole line is buffered already: it is copied and padded in one step.
    if (u->buffered == Buffered::read_data && u->position < u->filled) {
        const char* start = u->buffer.data() + u->position;
        const auto* end =
            static_cast<const char*>(std::memchr(start, '\n', u->filled - u->position));
        if (end != nullptr) {
            u->position += static_cast<std::size_t>(end - start) + 1;
            // The carriage return just before the line end is part of the line end.
            if (end != start && end[-1] == '\r') --end;
            const auto n = static_cast<std::size_t>(end - start);
            const std::size_t kept = n < record.size() ? n : record.size();
            std::memcpy(record.data(), start, kept);
            std::memset(record.data() + kept, BLANK, record.size() - kept);
            length = n > INT32_MAX ? INT32_MAX : static_cast<int32_t>(n);
            return IoStatus::ok;
        }
    }
    std::size_t count = 0;
    bool got_any = false;
    // A carriage return at the end of what is buffered is held back until we know whether the
    // line end follows it.
    bool carriage_return = false;
    auto keep = [&](const char* bytes, std::size_t n) {
        if (count < record.size()) {
            const std::size_t room = record.size() - count;
            std::memcpy(record.data() + count, bytes, n < room ? n : room);
        }
        count += n;
    };
    // The columns past the line are blanks.
    auto pad = [&] {
        if (count < record.size()) record.sub(count + 1, record.size()).fill();
    };
    bool line_ended = false;
    while (!line_ended) {
        if (u->buffered != Buffered::read_data || u->position == u->filled) {
            const IoStatus status = fill(*u);
            if (status == IoStatus::error) {
                pad();
                return IoStatus::error;
            }
            if (status == IoStatus::end_of_file) break;
        }
        got_any = true;
        const char* start = u->buffer.data() + u->position;
        const std::size_t held = u->filled - u->position;
        const auto* end = static_cast<const char*>(std::memchr(start, '\n', held));
        line_ended = end != nullptr;
        std::size_t n = line_ended ? static_cast<std::size_t>(end - start) : held;
        u->position += line_ended ? n + 1 : n;
        if (carriage_return && n > 0) keep("\r", 1);
        // The carriage return just before the line end is part of the line end.
        carriage_return = n > 0 && start[n - 1] == '\r';
        if (carriage_return) --n;
        keep(start, n);
    }
    pad();
    if (!got_any) return IoStatus::end_of_file;
    if (carriage_return && !line_ended) keep("\r", 1);
    length = count > INT32_MAX ? INT32_MAX : static_cast<int32_t>(count);
    return IoStatus::ok;
}

IoStatus write_record(int32_t unit, TextView record) {
    Unit* u = writable_unit(unit);
    if (u == nullptr) return IoStatus::error;
    const bool written = put(*u, record.data(), record.size()) && put(*u, "\n", 1);
    return written ? IoStatus::ok : IoStatus::error;
}

std::span<char> write_space(int32_t unit, std::size_t size) {
    Unit* u = writable_unit(unit);
    if (u == nullptr) return {};
    const std::span<char> buffer = write_buffer(*u);
    if (size > buffer.size()) return {};
    if (size > buffer.size() - u->filled && !flush(*u)) return {};
    u->buffered = Buffered::write_data;
    return buffer.subspan(u->filled);
}

IoStatus add_written(int32_t unit, std::size_t length) {
    Unit* u = open_unit(unit);
    if (u == nullptr || u->buffered != Buffered::write_data) return IoStatus::error;
    if (length > write_buffer(*u).size() - u->filled) return IoStatus::error;
    u->filled += length;
    return IoStatus::ok;
}

IoStatus flush_file(int32_t unit) {
    Unit* u = open_unit(unit);
    if (u == nullptr) return IoStatus::error;
    return flush(*u) ? IoStatus::ok : IoStatus::error;
}

IoStatus rewind_file(int32_t unit) {
    Unit* u = open_unit(unit);
    if (u == nullptr || !readable(*u)) return IoStatus::error;
    const bool flushed = flush(*u);
    drop_buffer(*u);
    if (!flushed || ::lseek(u->fd, 0, SEEK_SET) < 0) return IoStatus::error;
    return IoStatus::ok;
}

int64_t size_when_opened(int32_t unit) {
    const Unit* u = open_unit(unit);
    return u == nullptr ? -1 : u->size_when_opened;
}

int64_t file_size(int32_t unit) {
    Unit* u = open_unit(unit);
    struct stat status {};
    if (u == nullptr || ::fstat(u->fd, &status) != 0) return -1;
    const std::size_t buffered = u->buffered == Buffered::write_data ? u->filled : 0;
    return static_cast<int64_t>(status.st_size) + static_cast<int64_t>(buffered);
}

IoStatus cut_file(int32_t unit, int64_t size) {
    Unit* u = open_unit(unit);
    if (u == nullptr || size < 0) return IoStatus::error;
    drop_buffer(*u);
    if (::ftruncate(u->fd, static_cast<off_t>(size)) != 0) return IoStatus::error;
    u->write_failed = false;
    return IoStatus::ok;
}

IoStatus close_file(int32_t unit, bool delete_file) {
    Unit* u = open_unit(unit);
    if (u == nullptr) return IoStatus::error;
    const bool replacing = u->mode == FileMode::write_replace;
    const bool discard = replacing && delete_file;
    bool ok = discard || flush(*u);
    if (replacing && ok && !discard && open_batch != nullptr) {
        // The data starts on its way to the disk now; commit() waits for it.
        ::sync_file_range(u->fd, 0, 0, SYNC_FILE_RANGE_WRITE);
        open_batch->pending_.push_back({u->fd, u->temporary.data(), u->path.data()});
        forget(*u);
        if (open_batch->pending_.size() - open_batch->group_start_ >= ReplaceBatch::MAX_OPEN)
            open_batch->commit_group();
        return IoStatus::ok;
    }
    if (replacing && ok && !discard) ok = sync_retry(u->fd);
    // A failing close can be the first report of a lost write (e.g. on network file systems).
    if (u->owns_fd && ::close(u->fd) != 0 && !discard) ok = false;
    if (replacing) {
        if (!discard && ok && ::rename(u->temporary.data(), u->path.data()) != 0) ok = false;
        if (discard || !ok)
            ::unlink(u->temporary.data());
        else
            ok = sync_folder_of(u->path.data());
        temporaries.pending[unit - 1] = 0;
    } else if (delete_file && u->owns_fd && u->mode != FileMode::scratch) {
        if (::unlink(u->path.data()) != 0) ok = false;
    }
    forget(*u);
    return ok ? IoStatus::ok : IoStatus::error;
}

void remove_temporaries_being_written() {
    for (int32_t i = 0; i < MAX_UNITS; ++i)
        if (temporaries.pending[i]) ::unlink(temporaries.names[i]);
}

void close_all_files() {
    for (int32_t unit = 1; unit <= MAX_UNITS; ++unit) {
        const Unit* u = open_unit(unit);
        if (u == nullptr) continue;
        // A replacement still open here was never finished: the old file is kept.
        close_file(unit, u->mode == FileMode::write_replace);
    }
}

namespace {

std::string folder_of(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

}  // namespace

ReplaceBatch::ReplaceBatch() {
    open_batch = this;
}

ReplaceBatch::~ReplaceBatch() {
    open_batch = nullptr;
    for (Pending& p : pending_) {
        if (p.fd < 0) continue;
        ::close(p.fd);
        ::unlink(p.temporary.c_str());
    }
}

bool ReplaceBatch::commit() {
    open_batch = nullptr;
    commit_group();
    return std::all_of(pending_.begin(), pending_.end(),
                       [](const Pending& p) { return p.committed; });
}

void ReplaceBatch::commit_group() {
    const auto group = std::span(pending_).subspan(group_start_);
    group_start_ = pending_.size();
    // All the data first, so that the disk is waited for once; a file whose data did not reach
    // it is not renamed.
    for (Pending& p : group) {
        if (!sync_retry(p.fd)) p.error = errno;
        if (::close(p.fd) != 0 && p.error == 0) p.error = errno;
        p.fd = -1;
    }
    for (Pending& p : group) {
        if (p.error == 0 && ::rename(p.temporary.c_str(), p.target.c_str()) != 0) p.error = errno;
        if (p.error != 0) {
            ::unlink(p.temporary.c_str());
            continue;
        }
        p.committed = true;
    }
    // A rename is durable once its folder is: each folder is synced once, and a file whose
    // folder could not be synced is not reported as committed.
    std::vector<std::pair<std::string, int>> folders;
    for (Pending& p : group) {
        if (!p.committed) continue;
        const std::string folder = folder_of(p.target);
        auto known = std::find_if(folders.begin(), folders.end(),
                                  [&](const auto& f) { return f.first == folder; });
        if (known == folders.end())
            known = folders.insert(folders.end(),
                                   {folder, sync_folder_of(p.target.c_str()) ? 0 : errno});
        p.error = known->second;
        p.committed = p.error == 0;
    }
}

}  // namespace dorb::util
