/*
 * Checks what replacing a file through a numbered unit leaves on disk: the text written goes to a
 * second file beside the old one, which takes its place at close. Each test first makes a scratch
 * directory and then works with relative names, so directory listings can be compared whole.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/folder_names.h"
#include "support/scratch_directory.h"
#include "util/file_units.h"

namespace dorb::util {
namespace {

namespace fs = std::filesystem;

TEST(Temporaries, ASignalHandlerRemovesTheOneBeingWrittenAndTheOldFileStays) {
    const test::ScratchDirectory directory;
    test::write_text("race", "old\n");
    ASSERT_EQ(open_file(1, "race", FileMode::write_replace), IoStatus::ok);
    ASSERT_EQ(write_record(1, "half"), IoStatus::ok);
    // The old file and the temporary. Without this check the test would also pass if no temporary
    // had been made.
    ASSERT_EQ(test::names_in(".").size(), 2u);
    remove_temporaries_being_written();
    EXPECT_EQ(test::names_in("."), std::vector<std::string>{"race"});
    // With its temporary gone the replacement cannot be finished, so the close has to report an
    // error rather than ok.
    EXPECT_EQ(close_file(1), IoStatus::error);
    EXPECT_EQ(test::read_text("race"), "old\n");
}

TEST(Temporaries, OnlyThoseOfEndedProcessesAreRemovedAtStartUp) {
    const test::ScratchDirectory directory;
    const std::string ended = std::to_string(test::ended_process());
    const std::string running = std::to_string(::getpid());
    const std::vector<std::string> kept = {
        "DORB$DAT.tmp.1-0~",                // a process that runs
        "DORB$DAT.tmp." + running + "-3~",  // this one
        "DORB$DAT.tmp." + ended + "-2",     // not a temporary's name
        "notes." + ended + "-x~",           // nor this
        "notes~",
    };
    for (const std::string& name : kept) test::write_text(name, "x\n");
    test::write_text("DORB$DAT.tmp." + ended + "-0~", "x\n");
    test::write_text("AQU34134.05." + ended + "-17~", "x\n");
    // Both names have the form of an abandoned temporary, but neither is a regular file, so they
    // must stay. The link dangles, as no "race" exists here.
    fs::create_directory("folder." + ended + "-1~");
    fs::create_symlink("race", "link." + ended + "-1~");

    remove_abandoned_temporaries();
    std::vector<std::string> left = kept;
    left.push_back("folder." + ended + "-1~");
    left.push_back("link." + ended + "-1~");
    // The process numbers differ from run to run, so the order of the names cannot be written down
    // beforehand.
    std::sort(left.begin(), left.end());
    EXPECT_EQ(test::names_in("."), left);
}

TEST(Temporaries, AReplacedFileKeepsItsPermissionBits) {
    const test::ScratchDirectory directory;
    test::write_text("race", "old\n");
    ASSERT_EQ(::chmod("race", 0640), 0);
    ASSERT_EQ(open_file(1, "race", FileMode::write_replace), IoStatus::ok);
    ASSERT_EQ(write_record(1, "new"), IoStatus::ok);
    ASSERT_EQ(close_file(1), IoStatus::ok);
    struct stat info;
    ASSERT_EQ(::stat("race", &info), 0);
    // The mask drops the file type: a regular file's mode 0100640 becomes 0640.
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(test::read_text("race"), "new\n");
}

}  // namespace
}  // namespace dorb::util
