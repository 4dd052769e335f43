// The batch tool, run as a program: what it writes to standard output and standard error, and
// its exit status.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "card/race_card.h"
#include "card/race_file.h"
#include "race_fixture.h"
#include "sample_race.h"
#include "util/file_units.h"

namespace dorb::predict {
namespace {

using testing::RaceTest;

struct ToolRun {
    int status = -1;
    std::string out;
    std::string err;
};

class DorbPredictTest : public RaceTest {
  protected:
    static ToolRun run(const std::string& arguments) {
        const std::string command =
            std::string(DORB_BINARY_DIR "/dorb-predict ") + arguments + " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        ToolRun result;
        result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        result.out = testing::read_text("out.txt");
        result.err = testing::read_text("err.txt");
        return result;
    }
    // The sample race saved under its race file name.
    static void save_sample(RaceTest& race, const char* name) {
        testing::build_sample_race(race);
        save_card(name);
    }
    static void save_card(const char* name) {
        int32_t unit = 0;
        util::NEXT_AVAILABLE_UNIT(unit);
        int32_t result = -1;
        card::WRITE_FILE(result, unit, name);
        ASSERT_EQ(result, 0);
    }
    // The log section without its title record, which carries the day's date.
    static std::string after_title(const std::string& section) {
        return section.substr(section.find('\n') + 1);
    }
};

TEST_F(DorbPredictTest, WritesTheLogSectionOfEachRace) {
    save_sample(*this, "AQU34134.05");
    const ToolRun r = run("AQU34134.05 AQU34134.05");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    const std::string section =
        testing::rule_record() + std::string(testing::SAMPLE_SECTION_AFTER_RULE);
    const std::size_t second = r.out.find("\f\n") + 2;
    EXPECT_EQ(r.out.substr(0, r.out.find(' ', 1)), " DORB");
    EXPECT_EQ(after_title(r.out.substr(0, second)), section);
    EXPECT_EQ(after_title(r.out.substr(second)), section);
}

TEST_F(DorbPredictTest, ReportsEachBadFileAndGoesOn) {
    save_sample(*this, "AQU34134.05");
    testing::write_text("garbled.05", "this is no race file\n");
    const std::string whole = testing::read_text("AQU34134.05");
    const std::size_t second_line_end = whole.find('\n', whole.find('\n') + 1);
    testing::write_text("short.05", whole.substr(0, second_line_end + 1));
    // A FIFO would block the open and a device never end: neither is read.
    ASSERT_EQ(::mkfifo("fifo.05", 0600), 0);
    std::filesystem::create_directory("folder.05");
    const ToolRun r = run("missing.05 garbled.05 short.05 fifo.05 /dev/zero folder.05 AQU34134.05");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "dorb-predict: missing.05: cannot open\n"
              "dorb-predict: garbled.05: unreadable record at line 1\n"
              "dorb-predict: short.05: unreadable record at line 3\n"
              "dorb-predict: fifo.05: cannot open\n"
              "dorb-predict: /dev/zero: cannot open\n"
              "dorb-predict: folder.05: cannot open\n");
    EXPECT_EQ(after_title(r.out),
              testing::rule_record() + std::string(testing::SAMPLE_SECTION_AFTER_RULE));
}

TEST_F(DorbPredictTest, NothingFromAFileOrItsNameReachesTheOutputAsAControlCharacter) {
    testing::build_sample_race(*this);
    card::RACE_CARD.ENTRY_NAME(1) = "\x1b[2J\x1b]0;owned\x07";
    save_card("AQU34134.05");
    const ToolRun r = run("AQU34134.05 'gone\x1b[2J.05'");
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.out.find(" [2J ]0;owned"), std::string::npos);
    EXPECT_EQ(r.out.find('\x1b'), std::string::npos);
    EXPECT_EQ(r.out.find('\x07'), std::string::npos);
    EXPECT_EQ(r.err, "dorb-predict: gone\\x1b[2J.05: cannot open\n");
}

// Standard output goes out in large blocks: a write that fails while the run goes on, or only
// when the last block goes out, is reported once and sets the status.
TEST_F(DorbPredictTest, AFailedWriteOfTheOutputIsReported) {
    save_sample(*this, "AQU34134.05");
    for (const int files : {1, 200}) {
        SCOPED_TRACE(files);
        std::string command = DORB_BINARY_DIR "/dorb-predict";
        for (int i = 0; i < files; ++i) command += " AQU34134.05";
        const int raw = std::system((command + " >/dev/full 2>err.txt").c_str());
        EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1);
        EXPECT_EQ(testing::read_text("err.txt"), "dorb-predict: cannot write standard output\n");
    }
}

TEST_F(DorbPredictTest, ExitStatusesOfTheCommandLine) {
    struct Case {
        const char* arguments;
        bool track_file;
        int status;
        const char* out_starts;
        const char* err_starts;
    };
    const Case cases[] = {
        {"--help", true, 0, "usage: dorb-predict", ""},
        {"", true, 2, "", "usage: dorb-predict"},
        {"--colour AQU34134.05", true, 2, "", "dorb-predict: unknown option --colour"},
        {"\"$(printf -- '--\\033[2J')\" AQU34134.05", true, 2, "",
         "dorb-predict: unknown option --\\x1b[2J\n"},
        {"--track nowhere.trk AQU34134.05", true, 2, "", "dorb-predict: nowhere.trk: cannot open"},
        {"--track folder.trk AQU34134.05", true, 2, "", "dorb-predict: folder.trk: cannot open"},
        {"--track other.trk AQU34134.05", false, 0, " DORB", ""},
        {"AQU34134.05", false, 2, "", "dorb-predict: DORB.trk: cannot open"},
    };
    save_sample(*this, "AQU34134.05");
    std::filesystem::copy_file("DORB.trk", "other.trk");
    std::filesystem::create_directory("folder.trk");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments);
        if (!c.track_file) std::filesystem::remove("DORB.trk");
        const ToolRun r = run(c.arguments);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.out.substr(0, std::string(c.out_starts).size()), c.out_starts);
        EXPECT_EQ(r.err.substr(0, std::string(c.err_starts).size()), c.err_starts);
    }
}

// --csv prices each race by DORB.odds in the working folder; b = 0 there gives every horse of a
// rated field the same chance, 1/3 of three, fair odds 2-1. A field with a horse that could not
// be rated (Quiet Lady, of no record) is not priced, nor is any without a usable DORB.odds.
TEST_F(DorbPredictTest, CsvRowsPricedByTheFitInTheWorkingFolder) {
    // The sample race, and the same with Quiet Lady scratched as race 6.
    save_sample(*this, "AQU34134.05");
    card::RACE_CARD.RACE_NUMBER = 6;
    card::ENTRY_SCRATCHED(4);
    save_card("AQU34134.06");
    const auto rows = [](bool priced) {
        const std::string chances = priced ? "0.3333,2.0," : ",,";
        return "file,track,date,race,post,name,score,rank,win_probability,fair_odds,"
               "morning_line\n"
               "AQU34134.06,AQU,1993-06-15,6,5,Slow Poke,400,1," +
               chances +
               "\n"
               "AQU34134.06,AQU,1993-06-15,6,2,Bold Runner,337,2," +
               chances +
               "\n"
               "AQU34134.06,AQU,1993-06-15,6,1,Alpha Star,310,3," +
               chances +
               "\n"
               "AQU34134.05,AQU,1993-06-15,5,1,Alpha Star,412,1,,,\n"
               "AQU34134.05,AQU,1993-06-15,5,2,Bold Runner,364,2,,,\n"
               "AQU34134.05,AQU,1993-06-15,5,5,Slow Poke,287,3,,,\n"
               "AQU34134.05,AQU,1993-06-15,5,4,Quiet Lady,,4,,,\n";
    };
    struct Case {
        const char* model_file;  // nullptr: none
        int status;
        bool priced;
        const char* err;
    };
    const Case cases[] = {
        {"DORB odds 1\nraces 10\nb 0\nlog_likelihood -11\nmorning_line_races 0\n"
         "morning_line_a 0\nmorning_line_b 0\nmorning_line_log_likelihood 0\n",
         0, true, ""},
        {nullptr, 0, false,
         "dorb-predict: no DORB.odds: win_probability and fair_odds are left empty; "
         "dorb-backtest --fit makes one from races with results\n"},
        {"DORB odds 1\nraces 10\nb x\n", 2, false,
         "dorb-predict: DORB.odds: line 3: not a number\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.err);
        std::filesystem::remove("DORB.odds");
        if (c.model_file != nullptr) testing::write_text("DORB.odds", c.model_file);
        const ToolRun r = run("--csv AQU34134.06 AQU34134.05");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.err, c.err);
        EXPECT_EQ(r.out, c.status == 0 ? rows(c.priced) : "");
    }
}

}  // namespace
}  // namespace dorb::predict
