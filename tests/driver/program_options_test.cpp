/*
 * Feeds made-up command lines to the option parser and checks the start result, the colour setting
 * and the race file name that come out. A run stores the words as the program's arguments, then
 * makes two calls that share one ProgramOptions: the first gives the result and settles the
 * colour, the second fills in the name. Arguments and colour setting are global, so each run
 * replaces what the last one left.
 */
#include "driver/program_options.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "card/race_card.h"
#include "support/virtual_terminal.h"
#include "util/command_line.h"
#include "util/file_units.h"

namespace dorb::driver {
namespace {

struct Outcome {
    int32_t result;
    bool colour;
    std::string file;  // without trailing blanks
};

Outcome run(std::vector<const char*> words) {
    test::VirtualTerminal screen;  // colour changes go to a terminal of their own
    // The program's own name takes the first place, as in a real argument list, so an empty case
    // still passes one word.
    words.insert(words.begin(), "dorb");
    util::set_program_arguments(static_cast<int>(words.size()), words.data());
    Outcome outcome{};
    ProgramOptions options;
    PROGRAM_INITIALIZATION(options, outcome.result);
    outcome.colour = card::SCREEN_LAYOUT.COLOR_ENABLED;
    util::Text<util::MAX_PATH_LENGTH> name;
    PROGRAM_INITIALIZATION_FILE(options, name);
    outcome.file = std::string(name.view());
    // For an all-blank name the search gives npos, and npos + 1 wraps to 0, so the whole string is
    // erased.
    outcome.file.erase(outcome.file.find_last_not_of(' ') + 1);
    return outcome;
}

TEST(ProgramOptions, APathTooLongForTheNameIsNotCutIntoAnotherName) {
    // Cut at the limit, this path would read as a plausible name made only of d's.
    const std::string deep = std::string(util::MAX_PATH_LENGTH, 'd') + "/AQU34134.05";
    const char* words[] = {"dorb", deep.c_str()};
    util::set_program_arguments(2, words);
    test::VirtualTerminal screen;
    ProgramOptions options;
    int32_t result = 0;
    PROGRAM_INITIALIZATION(options, result);
    EXPECT_EQ(result, 1);
    // Starts non-blank, so a blank result proves that the call cleared it.
    util::Text<util::MAX_PATH_LENGTH> name("x");
    PROGRAM_INITIALIZATION_FILE(options, name);
    EXPECT_TRUE(name.blank());
}

TEST(ProgramOptions, WordsDecideColourAndRaceFile) {
    struct Case {
        std::vector<const char*> words;
        int32_t result;
        bool colour;
        const char* file;
    };
    // In these rows the result is 1 exactly when a file is named. Later words win: "/NC/C/NC" goes
    // off, on, off and ends without colour. The "/RESTORE" row right after it expects colour
    // again, so a setting must not leak between runs.
    const Case cases[] = {
        {{}, 0, true, ""},
        {{"/nc"}, 0, false, ""},
        {{"/NC", "/C"}, 0, true, ""},
        {{"/NC/C/NC"}, 0, false, ""},
        {{"/RESTORE"}, 1, true, "DORB$DAT.tmp"},
        {{"/restore"}, 1, true, "DORB$DAT.tmp"},
        {{"RACE1/NC"}, 1, false, "RACE1"},
        {{"aqu34134.05", "/DV", "/NDV", "/XYZ"}, 1, true, "aqu34134.05"},
        {{"first.01", "second.02"}, 1, true, "second.02"},
        {{"race.01", "/RESTORE"}, 1, true, "DORB$DAT.tmp"},
        // Any other "/" belongs to a path, which is kept whole.
        {{"/tmp/x/HIA33033.02"}, 1, true, "/tmp/x/HIA33033.02"},
        {{"sub/HIA33033.02", "/nc"}, 1, false, "sub/HIA33033.02"},
        {{"../races/a long folder name/BEL34200.10"},
         1,
         true,
         "../races/a long folder name/BEL34200.10"},
        {{"/NC/tmp/RACE1"}, 1, true, "/NC/tmp/RACE1"},
        {{"old/C"}, 1, true, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::PrintToString(std::vector<std::string>(c.words.begin(), c.words.end())));
        const Outcome outcome = run(c.words);
        EXPECT_EQ(outcome.result, c.result);
        EXPECT_EQ(outcome.colour, c.colour);
        EXPECT_EQ(outcome.file, c.file);
    }
}

}  // namespace
}  // namespace dorb::driver
