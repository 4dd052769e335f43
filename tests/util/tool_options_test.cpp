#include "util/tool_options.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorb::util {
namespace {

// Reads the options of a command line as the tools do, "--out" taking a value: each option as
// read, "=" and its value after it, then "|" and the first operand's index.
std::string read(std::vector<std::string> words) {
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    ToolOptions options(static_cast<int>(argv.size()), argv.data());
    std::string seen;
    while (const char* option = options.next()) {
        seen += option;
        if (std::string(option) == "--out" && options.value())
            seen += std::string("=") + options.take_value();
        seen += " ";
    }
    return seen + "|" + std::to_string(options.first_operand());
}

TEST(ToolOptions, OptionsComeBeforeTheOperandsAndDashDashEndsThem) {
    EXPECT_EQ(read({"tool"}), "|1");
    EXPECT_EQ(read({"tool", "card", "--force"}), "|1");
    EXPECT_EQ(read({"tool", "--force", "--out", "dir", "card"}), "--force --out=dir |4");
    EXPECT_EQ(read({"tool", "--out", "--force", "card"}), "--out=--force |3");
    EXPECT_EQ(read({"tool", "--out"}), "--out |2");
    EXPECT_EQ(read({"tool", "--", "--force"}), "|2");
    EXPECT_EQ(read({"tool", "-x", "card"}), "|1");
}

}  // namespace
}  // namespace dorb::util
