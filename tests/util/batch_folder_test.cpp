/*
 * Checks how BatchFolder takes a folder for a run: it refuses one that is missing, is a plain file
 * or is locked, clears temporaries of ended processes, and removes its own when a signal ends the
 * program. refusal() is 0 when the folder is held, 1 when it is in use and 2 when it is not a
 * folder. The scratch directory is the current one, so the relative names stay inside it.
 */
#include "util/batch_folder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "support/folder_names.h"
#include "support/scratch_directory.h"
#include "util/file_units.h"
#include "util/folder_lock.h"

namespace dorb::util {
namespace {

namespace fs = std::filesystem;
using std::chrono::milliseconds;

TEST(BatchFolder, RefusedWhenNotAFolderOrHeldElsewhere) {
    const test::ScratchDirectory directory;
    fs::create_directory("races");
    test::write_text("card", "x\n");
    // These two locks live until the test ends and make the last two cases fail. They belong to
    // the same process, so the lock must also keep out a second holder within one program.
    const FolderLock dorb_running("races");
    const FolderLock dorb_here;
    struct Case {
        std::string folder;
        int refusal;
        std::string message;
    };
    const Case cases[] = {
        {"nosuch", 2, "dorb-results: nosuch: not a folder\n"},
        {"card", 2, "dorb-results: card: not a folder\n"},
        {"races", 1,
         "dorb-results: races is in use by another DORB program (dorb, dorb-import or "
         "dorb-results); nothing was written\n"},
        {"", 1,
         "dorb-results: the current folder is in use by another DORB program (dorb, "
         "dorb-import or dorb-results); nothing was written\n"},
    };
    for (const Case& c : cases) {
        // The capture starts before the constructor, which writes the message.
        testing::internal::CaptureStderr();
        const BatchFolder folder("dorb-results", c.folder, milliseconds(60));
        EXPECT_EQ(folder.refusal(), c.refusal) << c.folder;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
    }
}

TEST(BatchFolder, HeldItClearsWhatEndedRunsLeftThere) {
    const test::ScratchDirectory directory;
    fs::create_directory("races");
    // The temporary's name carries a process id; this process has ended and been reaped, so the
    // file counts as left over.
    const std::string ended = std::to_string(test::ended_process());
    test::write_text("races/AQU34134.05." + ended + "-3~", "x\n");
    test::write_text("races/AQU34134.05", "race\n");
    const BatchFolder folder("dorb-import", "races");
    EXPECT_EQ(folder.refusal(), 0);
    EXPECT_EQ(test::names_in("races"), std::vector<std::string>{"AQU34134.05"});
    // Held for the run.
    EXPECT_FALSE(FolderLock("races").held());
}

// In a child: the folder held, two race files finished into a batch and a third being written,
// then the signal. Its temporaries go with it and the old file stays as it was.
TEST(BatchFolder, AnEndingSignalTakesTheProgramsTemporariesWithIt) {
    const test::ScratchDirectory directory;
    fs::create_directory("races");
    // Written once for all three signals: each pass must leave it intact for the next.
    test::write_text("races/A", "old\n");
    for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            const BatchFolder folder("test", "races");
            ReplaceBatch batch;
            for (const char* name : {"races/A", "races/B", "races/C"}) {
                if (open_file(1, name, FileMode::write_replace) != IoStatus::ok) ::_exit(3);
                if (write_record(1, "new") != IoStatus::ok) ::_exit(3);
                // Index 6 is the letter after "races/". A and B are closed into the batch, while C
                // is still open when the signal comes.
                if (name[6] != 'C' && close_file(1) != IoStatus::ok) ::_exit(3);
            }
            // Four names: the old A and three temporaries. The byte tells the parent that all is
            // set up. Failures leave by _exit, so the child never runs the destructor that deletes
            // the shared scratch directory.
            if (test::names_in("races").size() != 4 || ::write(ready[1], "r", 1) != 1) ::_exit(3);
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        // If the child fails, its end of the pipe closes and read gives 0 instead of waiting
        // forever; that needs the parent's own write end closed first.
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child could not set up its files";
        ::close(ready[0]);
        ::kill(child, signal_number);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The child must die of the signal itself, not exit normally after tidying up.
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal_number) << signal_number;
        EXPECT_EQ(test::names_in("races"), std::vector<std::string>{"A"}) << signal_number;
        EXPECT_EQ(test::read_text("races/A"), "old\n");
    }
}

}  // namespace
}  // namespace dorb::util
