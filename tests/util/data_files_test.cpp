/*
 * Checks where data files are looked for: the working directory first, then the installed folder
 * beside the test program's own. The first test puts real files in both places, so it has to tidy
 * up the installed folder itself; the scratch directory removes its own contents.
 */
#include "util/data_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/scratch_directory.h"
#include "util/text_utils.h"

namespace dorb::util {
namespace {

namespace fs = std::filesystem;

// The installed data folder of this test program: <its folder>/../share/dorb.
fs::path installed_folder() {
    // The first parent_path() drops the program name and the second its folder: /a/bin/test leads
    // to /a/share/dorb.
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "share/dorb";
}

std::string trimmed(TextView text) {
    return std::string(text.sub(1, static_cast<std::size_t>(STRLEN(text))).view());
}

TEST(DataFiles, TheWorkingDirectoryWinsOverTheInstalledFolder) {
    test::ScratchDirectory directory;
    // The scratch directory's unique name is part of the file name, which keeps it from clashing
    // with a real file in the installed folder.
    const std::string name = "data-files-test-" + directory.path().filename().string();
    const fs::path installed = installed_folder() / name;
    const bool folder_existed = fs::exists(installed_folder());
    fs::create_directories(installed_folder());
    struct Case {
        bool here;
        bool there;
        bool found;
        std::string path;
    };
    // When neither file exists, the bare name still comes back, with false.
    const Case cases[] = {
        {true, true, true, name},
        {true, false, true, name},
        {false, true, true, installed.string()},
        {false, false, false, name},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.here) + std::to_string(c.there));
        fs::remove(name);
        fs::remove(installed);
        if (c.here) test::write_text(name, "here\n");
        if (c.there) test::write_text(installed, "there\n");
        // The old content shows that the path is replaced in the not-found case too.
        DataPath path("stale");
        EXPECT_EQ(find_data_file(std::string_view(name), path), c.found);
        EXPECT_EQ(trimmed(path), c.path);
    }
    fs::remove(installed);
    std::error_code ignored;
    // A folder that is not empty cannot be removed this way, and that error is ignored.
    if (!folder_existed) fs::remove(installed_folder(), ignored);
}

TEST(DataFiles, PlacesNameTheWorkingDirectoryThenTheInstalledFolder) {
    test::ScratchDirectory directory;
    Text<2 * DATA_PATH_LENGTH + 16> places;
    data_file_places(places);
    EXPECT_EQ(trimmed(places),
              fs::current_path().string() + ", then in " + installed_folder().string());
}

}  // namespace
}  // namespace dorb::util
