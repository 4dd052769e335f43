#pragma once
// A small table of open files named by unit numbers 1..MAX_UNITS. Every unit has a fixed
// buffer, so no file operation allocates. Files are sequences of records (lines).

#include <climits>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "util/text.h"

namespace dorb::util {

inline constexpr int32_t MAX_UNITS = 16;
// The longest name a file can be opened by (the system's own limit on a path).
inline constexpr std::size_t MAX_PATH_LENGTH = PATH_MAX - 1;

enum class FileMode {
    read_existing,    // the file must exist
    write_replace,    // written to a temporary file beside it, renamed over it on close
    append_create,    // kept as it is and extended; created when absent; never through a link
    truncate_create,  // emptied or created, written in place
    scratch,          // new file only (never follows or overwrites an existing file or link),
                      // unlinked at once so it vanishes on close; read and written
};

enum class IoStatus { ok, end_of_file, error };

// The smallest unit on which no file is open, counting from 1.
void NEXT_AVAILABLE_UNIT(int32_t& unit);

bool file_exists(TextView name);
// True when name is a regular file that can be opened for reading.
bool file_readable(TextView name);
bool unit_is_open(int32_t unit);
// name is taken without its trailing blanks. Only a regular file is opened for reading (never a
// FIFO, a device or a folder); no open waits.
IoStatus open_file(int32_t unit, TextView name, FileMode mode);
// Attaches standard output to a unit (for writing only; closing leaves the descriptor open). Its
// buffer is large (64 KB), so that a batch program's output goes out in few writes; an error
// while another unit holds standard output.
IoStatus open_standard_output(int32_t unit);
// Reads what is left of the file into buffer, straight from the file, until its end or until the
// buffer is full (a file that fills it may hold more); size is what was read.
IoStatus read_rest(int32_t unit, std::span<char> buffer, std::size_t& size);
// Reads the next line into record, blank-padded or cut; length is the line's own length.
// A final line without a line end is still a line.
IoStatus read_record(int32_t unit, TextRef record, int32_t& length);
// Writes the bytes followed by a line end.
IoStatus write_record(int32_t unit, TextView record);
// For a writer that makes its records in place instead of in a buffer of its own: write_space
// gives the free part of the unit's buffer, at least size bytes (what the buffer holds is
// written out first when it has less room), or nothing when the unit cannot be written or no
// buffer is that large; add_written then takes the first length bytes of it into the file.
std::span<char> write_space(int32_t unit, std::size_t size);
IoStatus add_written(int32_t unit, std::size_t length);
// Sends what is buffered to the file now (a file kept open for the run, such as the log).
IoStatus flush_file(int32_t unit);
IoStatus rewind_file(int32_t unit);
// The size in bytes of the file open on the unit, what is buffered for writing included; -1
// when there is none.
int64_t file_size(int32_t unit);
// The size of a file opened to read as its open found it, which saves asking again; -1 for a unit
// opened otherwise.
int64_t size_when_opened(int32_t unit);
// Drops what is buffered and cuts the file back to size, taking back records that could not all
// be written; the unit can be written again afterwards.
IoStatus cut_file(int32_t unit, int64_t size);
// Closing a write_replace file commits it; a failed write or commit is reported here too.
// With delete_file the file is removed (a write_replace file is then discarded).
IoStatus close_file(int32_t unit, bool delete_file = false);
void close_all_files();
// Async-signal-safe: removes the temporary files of replacements still being written, so that
// a program killed while saving leaves the old file and nothing beside it.
void remove_temporaries_being_written();
// Removes the temporaries ("name.<pid>-<n>~") in the folder that processes which no longer run
// left behind.
void remove_abandoned_temporaries(const char* folder = ".");
// Async-signal-safe: removes this process's own temporaries in the open folder, those of a
// ReplaceBatch not yet committed too.
void remove_own_temporaries(int folder);

// Replacements committed together, for a program that writes many files at once. While a batch
// is open, closing a write_replace unit leaves its finished temporary file in the batch instead
// of syncing and renaming it; commit() syncs them all, then renames each over its target and
// syncs their folders: each file is still its old or its whole new self, but the disk is waited
// for once instead of once per group of files. At most MAX_OPEN finished files are held open: the
// batch commits the group it holds then, so that any number of files can go through it. Files of
// a group never committed are discarded and the old ones stay. One batch at a time; a unit closed
// while none is open is replaced on its own.
class ReplaceBatch {
  public:
    ReplaceBatch();
    ~ReplaceBatch();
    ReplaceBatch(const ReplaceBatch&) = delete;
    ReplaceBatch& operator=(const ReplaceBatch&) = delete;

    // The files closed into the batch so far, numbered from 0 in closing order.
    std::size_t size() const { return pending_.size(); }
    // False when any file could not be committed; committed() says which.
    bool commit();
    bool committed(std::size_t index) const { return pending_[index].committed; }
    // The errno of what kept a file from being committed; 0 when it was (or is not yet).
    int error(std::size_t index) const { return pending_[index].error; }

    static constexpr std::size_t MAX_OPEN = 64;

  private:
    friend IoStatus close_file(int32_t unit, bool delete_file);
    struct Pending {
        int fd = -1;  // open until synced
        std::string temporary;
        std::string target;
        bool committed = false;
        int error = 0;
    };
    // Syncs, renames and syncs the folders of the files closed since the last group.
    void commit_group();
    std::vector<Pending> pending_;
    std::size_t group_start_ = 0;
};

}  // namespace dorb::util
