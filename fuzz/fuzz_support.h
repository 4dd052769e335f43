#pragma once
// What every fuzz target needs: a current directory of its own, since the program names its
// files relative to it, and a way to put the input there as a file.

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace dorb::fuzz {

// Made once per run and removed when the run ends.
class ScratchDirectory {
  public:
    ScratchDirectory() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "dorb-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        path_ = pattern;
        std::filesystem::current_path(path_);
        // Scratch copies of the track list and help text go here too.
        ::setenv("TEMP", pattern.c_str(), 1);
    }
    ~ScratchDirectory() {
        std::error_code ignored;
        std::filesystem::current_path(path_.parent_path(), ignored);
        std::filesystem::remove_all(path_, ignored);
    }

  private:
    std::filesystem::path path_;
};

inline void enter_scratch_directory() {
    static ScratchDirectory directory;
}

inline void write_file(const char* name, const uint8_t* data, std::size_t size) {
    std::FILE* file = std::fopen(name, "wb");
    if (file == nullptr) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    if (std::fclose(file) != 0) std::abort();
}

// Stops the run the way libFuzzer records as a crash, with the reason on stderr.
[[noreturn]] inline void fail(const char* reason) {
    std::fprintf(stderr, "fuzz invariant broken: %s\n", reason);
    std::abort();
}

}  // namespace dorb::fuzz
