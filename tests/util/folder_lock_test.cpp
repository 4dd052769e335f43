#include "util/folder_lock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <thread>

#include "support/scratch_directory.h"

namespace dorb::util {
namespace {

using std::chrono::milliseconds;

TEST(FolderLock, OneHolderPerFolderUntilItEnds) {
    const test::ScratchDirectory folder;
    std::filesystem::create_directory("other");
    std::optional<FolderLock> first;
    first.emplace();
    EXPECT_TRUE(first->held());
    EXPECT_FALSE(FolderLock().held());
    // The same folder by another name, and while waiting for it.
    EXPECT_FALSE(FolderLock(folder.path().c_str()).held());
    EXPECT_FALSE(FolderLock(".", milliseconds(120)).held());
    // Another folder is free.
    EXPECT_TRUE(FolderLock("other").held());
    first.reset();
    EXPECT_TRUE(FolderLock().held());
}

TEST(FolderLock, AWaitEndsWhenTheHolderLetsGo) {
    const test::ScratchDirectory folder;
    std::optional<FolderLock> holder;
    holder.emplace();
    std::thread letting_go([&holder] {
        std::this_thread::sleep_for(milliseconds(100));
        holder.reset();
    });
    const FolderLock waiting(".", milliseconds(30000));
    letting_go.join();
    EXPECT_TRUE(waiting.held());
}

// A folder that cannot be opened is not refused: the program finds out when it writes.
TEST(FolderLock, AFolderThatCannotBeOpenedIsNotHeldElsewhere) {
    const test::ScratchDirectory folder;
    const FolderLock missing("nosuch", milliseconds(1000));
    EXPECT_TRUE(missing.held());
    EXPECT_EQ(missing.descriptor(), -1);
}

}  // namespace
}  // namespace dorb::util
