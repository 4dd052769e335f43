#include "util/command_line.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "util/text_line.h"
#include "util/text_utils.h"

namespace dorb::util {
namespace {

std::vector<std::string> words_of(std::vector<const char*> arguments, int32_t max_words) {
    arguments.insert(arguments.begin(), "dorb");
    set_program_arguments(static_cast<int>(arguments.size()), arguments.data());
    std::array<CommandWord, 8> words;
    int32_t count = -1;
    GET_COMMAND_LINE(max_words, count, words);
    std::vector<std::string> result;
    for (int32_t i = 0; i < count; ++i)
        result.emplace_back(words[i].view().substr(0, STRLEN(words[i])));
    return result;
}

TEST(CommandLine, SplitsAtBlanksAndBeforeEverySlash) {
    using Words = std::vector<std::string>;
    struct Case {
        std::vector<const char*> arguments;
        int32_t max_words;
        Words words;
    } cases[] = {
        {{}, 5, {}},
        {{"   ", ""}, 5, {}},
        {{"A", "B", "C", "D", "E", "F"}, 5, {"A", "B", "C", "D", "E"}},
        {{"/C/NC"}, 5, {"/C", "/NC"}},
        {{"ABCDEFGHIJKLMNO", "x"}, 5, {"ABCDEFGHIJKL", "x"}},
        {{"  race  file ", "/restore"}, 5, {"race", "file", "/restore"}},
        {{"a//b"}, 5, {"a", "/", "/b"}},
        {{"A", "B", "C"}, 0, {}},
        {{"A", "B", "C", "D", "E", "F", "G", "H", "I", "J"},
         20,
         {"A", "B", "C", "D", "E", "F", "G", "H"}},
    };
    for (const Case& c : cases) EXPECT_EQ(words_of(c.arguments, c.max_words), c.words);
}

TEST(CommandLine, OnlyTheFirst128CharactersAreSeen) {
    // Ten words of 11 letters fill 120 positions; the eleventh is cut after 8.
    std::vector<const char*> arguments(12, "ABCDEFGHIJK");
    arguments.insert(arguments.begin(), "dorb");
    set_program_arguments(static_cast<int>(arguments.size()), arguments.data());
    std::array<CommandWord, 20> words;
    int32_t count = 0;
    GET_COMMAND_LINE(20, count, words);
    EXPECT_EQ(count, 11);
    EXPECT_EQ(words[10].view(), "ABCDEFGH    ");
    EXPECT_EQ(TEXT_LINE.view().substr(120), "ABCDEFGH");
}

TEST(CommandLine, ParseLeavesPositionsAloneWhenNothingIsLeft) {
    CommandWord word = "old";
    int32_t end = 7, begin = 5;
    PARSE_COMMAND_LINE(end, begin, word, 6, 4, "ab    ");
    EXPECT_TRUE(word.blank());
    EXPECT_EQ(end, 7);
    EXPECT_EQ(begin, 5);
    PARSE_COMMAND_LINE(end, begin, word, 60, 2, "ab  cd");  // a length past the line is clipped
    EXPECT_EQ(word.view(), "b           ");
    EXPECT_EQ(begin, 2);
    EXPECT_EQ(end, 2);
}

TEST(Environment, ReadsTheUpperCasedNameBlankPadded) {
    ASSERT_EQ(setenv("DORB_TEST_DIR", "/tmp/somewhere", 1), 0);
    Text<16> name = "dorb_test_dir";
    Text<20> value = "junk";
    GET_ENVIRONMENT_VARIABLE(value, name);
    EXPECT_EQ(name.view(), "DORB_TEST_DIR   ");
    EXPECT_EQ(value.view(), "/tmp/somewhere      ");

    Text<4> cut;
    GET_ENVIRONMENT_VARIABLE(cut, name);
    EXPECT_EQ(cut.view(), "/tmp");

    unsetenv("DORB_TEST_DIR");
    GET_ENVIRONMENT_VARIABLE(value, name);
    EXPECT_TRUE(value.blank());
    Text<8> blank_name;
    GET_ENVIRONMENT_VARIABLE(value, blank_name);
    EXPECT_TRUE(value.blank());
}

}  // namespace
}  // namespace dorb::util
