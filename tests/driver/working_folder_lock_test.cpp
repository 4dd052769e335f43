/*
 * Checks that a WorkingFolderLock applies to the current folder: a second lock there is refused
 * while the first lives, and a lock in another folder is not.
 */
#include "driver/working_folder_lock.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "support/scratch_directory.h"

namespace dorb::driver {
namespace {

TEST(WorkingFolderLock, OneHolderPerFolderUntilItEnds) {
    const test::ScratchDirectory folder;
    std::optional<WorkingFolderLock> first;
    first.emplace();
    EXPECT_TRUE(first->held());
    EXPECT_FALSE(WorkingFolderLock().held());
    {
        // Another folder is free.
        std::filesystem::create_directory("other");
        std::filesystem::current_path("other");
        EXPECT_TRUE(WorkingFolderLock().held());
        // Back to the first folder, or the last check would not test the release.
        std::filesystem::current_path("..");
    }
    first.reset();
    EXPECT_TRUE(WorkingFolderLock().held());
}

}  // namespace
}  // namespace dorb::driver
