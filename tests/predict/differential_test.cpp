// dorb-predict over a fixed sample of generated race files (bench/race_corpus.py): fields of
// 1 to 20, 0 to 10 pacelines, every class, missing values, damaged files, all in one run, so
// that one race cannot leave anything behind for the next. The expected output was written by
// the program before the engine became a function of the card; the title's date is masked.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "support/scratch_directory.h"

namespace dorb::predict {
namespace {

namespace fs = std::filesystem;

std::string masked_titles(const std::string& out) {
    static const std::regex title("^( DORB.{65}).{9}$", std::regex::multiline);
    return std::regex_replace(out, title, "$1<date>");
}

TEST(DifferentialSample, OutputIsAsBefore) {
    const fs::path sample = fs::path(DORB_SOURCE_DIR) / "tests/predict/differential";
    test::ScratchDirectory directory;
    fs::copy_file(fs::path(DORB_SOURCE_DIR) / "data/DORB.trk", "DORB.trk");
    std::vector<std::string> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(sample)) {
        if (entry.path().extension() != ".01") continue;
        fs::copy_file(entry.path(), entry.path().filename());
        files.push_back(entry.path().filename().string());
    }
    std::sort(files.begin(), files.end());
    ASSERT_GE(files.size(), 30u);
    std::string command = DORB_BINARY_DIR "/dorb-predict";
    for (const std::string& file : files) command += " " + file;
    const int raw = std::system((command + " >out.txt 2>err.txt").c_str());
    const int status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    const std::string got = "status " + std::to_string(status) + "\n" +
                            masked_titles(test::read_text("out.txt")) + test::read_text("err.txt");
    EXPECT_TRUE(got == test::read_text(sample / "expected_output.txt"))
        << "dorb-predict's output differs from tests/predict/differential/expected_output.txt";
}

}  // namespace
}  // namespace dorb::predict
