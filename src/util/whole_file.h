#pragma once
// A file from outside read whole into memory, for the tools that parse whole files.

#include <cstddef>
#include <string>

namespace dorb::util {

enum class WholeFileStatus {
    ok,
    cannot_open,  // errno tells why
    not_regular,  // a FIFO, a device or a folder
    too_large,    // larger than the bound, or grew past it while read
    read_error,   // errno tells why
    shrank,       // shorter at its end than when the read began; bytes holds what was there
};

// Reads a regular file of at most max_bytes into bytes. Only regular files are read, and the
// open does not wait, so a FIFO or a device named by mistake cannot hang the run.
WholeFileStatus read_whole_file(const char* path, std::size_t max_bytes, std::string& bytes);

}  // namespace dorb::util
