/*
 * Checks that reading a whole file gives the same status and bytes into a std::string as into a
 * FileBytes, under a bound on the size. Both storages start with old contents in the table of
 * cases, so bytes left from before would show after a good read.
 */
#include "util/whole_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace dorb::util {
namespace {

namespace fs = std::filesystem;

TEST(WholeFile, ReadsRegularFilesWithinTheBoundOnly) {
    // A writable array, because mkdtemp puts the name it chose in place of the X's.
    char pattern[] = "/tmp/dorb-whole-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const fs::path folder = pattern;
    const std::string file = (folder / "card").string();
    // The length is given because the text holds a NUL, at which a plain literal would end after
    // "a". The unnamed stream closes at the end of the statement, so the bytes are in the file
    // before it is read.
    std::ofstream(file, std::ios::binary) << std::string("a\0b\n", 4);
    const std::string fifo = (folder / "fifo").string();
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    struct Case {
        std::string path;
        std::size_t bound;
        WholeFileStatus status;
        std::string bytes;
    };
    // The bound is inclusive: four bytes fit a bound of 4 and are too large for 3.
    const Case cases[] = {
        {file, 4, WholeFileStatus::ok, std::string("a\0b\n", 4)},
        {file, 3, WholeFileStatus::too_large, ""},
        {(folder / "missing").string(), 100, WholeFileStatus::cannot_open, ""},
        {folder.string(), 100, WholeFileStatus::not_regular, ""},
        {fifo, 100, WholeFileStatus::not_regular, ""},  // never waits for a writer
    };
    for (const Case& c : cases) {
        std::string bytes = "left over";
        EXPECT_EQ(read_whole_file(c.path.c_str(), c.bound, bytes), c.status) << c.path;
        if (c.status == WholeFileStatus::ok) {
            EXPECT_EQ(bytes, c.bytes);
        }
        if (c.status == WholeFileStatus::cannot_open) {
            // Looked at before the second read below, which could set errno anew.
            EXPECT_EQ(errno, ENOENT);
        }
        // Storage the read fills without clearing it first holds the same.
        FileBytes filled(std::string_view("left over"));
        EXPECT_EQ(read_whole_file(c.path.c_str(), c.bound, filled), c.status) << c.path;
        if (c.status == WholeFileStatus::ok) {
            EXPECT_EQ(filled.view(), c.bytes);
        } else {
            // A failed read has to empty this storage; what it leaves in the string is not
            // checked.
            EXPECT_EQ(filled.size(), 0u);
        }
    }
    fs::remove_all(folder);
}

// A file longer than its size says (as the kernel's files are) is read by growing the storage.
TEST(WholeFile, GrowsPastTheSizeTheFileGave) {
    std::string bytes;
    ASSERT_EQ(read_whole_file("/proc/version", 1u << 16, bytes), WholeFileStatus::ok);
    ASSERT_FALSE(bytes.empty());
    FileBytes filled;
    ASSERT_EQ(read_whole_file("/proc/version", 1u << 16, filled), WholeFileStatus::ok);
    EXPECT_EQ(filled.view(), bytes);
    // The size given is 0, within the bound of 4, so the bytes actually read must be held against
    // it.
    EXPECT_EQ(read_whole_file("/proc/version", 4, filled), WholeFileStatus::too_large);
}

}  // namespace
}  // namespace dorb::util
