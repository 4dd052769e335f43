#pragma once
// A file from outside read whole into memory, for the tools that parse whole files.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace dorb::util {

enum class WholeFileStatus {
    ok,
    cannot_open,  // errno tells why
    not_regular,  // a FIFO, a device or a folder
    too_large,    // larger than the bound, or grew past it while read
    read_error,   // errno tells why
    shrank,       // shorter at its end than when the read began; bytes holds what was there
};

// Bytes that the read fills without clearing them first: a card of megabytes is not written
// over once before it is read.
class FileBytes {
  public:
    FileBytes() = default;
    // A copy of bytes already in memory.
    explicit FileBytes(std::string_view bytes);
    char* data() { return bytes_.get(); }
    const char* data() const { return bytes_.get(); }
    std::size_t size() const { return size_; }
    std::string_view view() const { return {bytes_.get(), size_}; }

  private:
    friend WholeFileStatus read_whole_file(const char*, std::size_t, FileBytes&);
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;  // only these were filled
};

// Reads a regular file of at most max_bytes into bytes. Only regular files are read, and the
// open does not wait, so a FIFO or a device named by mistake cannot hang the run.
WholeFileStatus read_whole_file(const char* path, std::size_t max_bytes, std::string& bytes);
WholeFileStatus read_whole_file(const char* path, std::size_t max_bytes, FileBytes& bytes);

}  // namespace dorb::util
