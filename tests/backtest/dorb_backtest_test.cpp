// The program: its CSV rows, its messages and its exit status.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "backtest_fixture.h"
#include "odds_races.h"
#include "support/tool_run.h"

namespace dorb::backtest {
namespace {

using testing::BacktestRaces;
using testing::read_text;
using testing::write_text;

using test::ToolRun;

// The string goes through a shell, so a test can build raw control bytes with $(printf ...) and
// must do its own quoting.
ToolRun run(const std::string& arguments) {
    return test::run_tool("dorb-backtest", arguments);
}

TEST_F(BacktestRaces, WritesOneCsvRowPerRaceAndNamesTheFilesItCouldNotRead) {
    write_text("races/AQU34136.01", "no race file\n");
    ASSERT_EQ(::mkfifo("races/AQU34136.02", 0600), 0);
    ASSERT_EQ(::mkfifo("AQU34136.03", 0600), 0);
    const ToolRun r = run("--csv races.csv races \"$(printf 'miss\\033[2Jing.01')\" AQU34136.03");
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err,
              "dorb-backtest: races/AQU34136.02: not a regular file\n"
              "dorb-backtest: AQU34136.03: not a regular file\n"
              "dorb-backtest: races/AQU34134.04: impossible results, left out: 4 horses share "
              "finish 1\n"
              "dorb-backtest: races/AQU34136.01: unreadable record at line 1\n"
              "dorb-backtest: races/BEL34135.06: impossible results, left out: finish 15 for post "
              "4 in a field of 5\n"
              "dorb-backtest: miss\\x1b[2Jing.01: cannot open\n");
    EXPECT_NE(r.out.find("Skipped: 1 without results, 2 with impossible results, 4 unreadable.\n"),
              std::string::npos);
    EXPECT_EQ(r.out.substr(0, r.out.find('\n')),
              "DORB backtest: 4 races, 17 starters, average field 4.3");
    // Race 2: a dead heat, the winner on the lower post listed. Race 3: the top pick's place.
    EXPECT_EQ(
        read_text("races.csv"),
        "track,date,race,starters,pick1_post,pick1_score,pick2_post,pick2_score,"
        "pick3_post,pick3_score,pick1_finish,pick2_finish,pick3_finish,winner_post,"
        "winner_win_payoff,favourite_post,favourite_finish,top_pick_probability,top_pick_return\n"
        "AQU,6/15/93,1,4,1,434,3,379,2,294,1,2,3,1,5.20,,,,5.20\n"
        "AQU,6/15/93,2,5,2,418,4,404,5,280,1,4,3,1,6.40,,,,3.10\n"
        "BEL,6/16/93,3,3,1,416,3,372,4,252,2,1,3,3,8.20,,,,0.00\n"
        "BEL,6/16/93,4,5,1,425,5,397,4,287,4,3,,2,12.60,,,,0.00\n");
}

TEST_F(BacktestRaces, CommandLineMistakes) {
    const std::array<std::pair<const char*, int>, 10> cases = {{
        {"", 2},
        {"-j 0 races", 2},
        {"-jfour races", 2},
        {"-j", 2},
        {"--by colour races", 2},  // named with the choices below
        {"--by", 2},
        {"--csv no/such/folder/out.csv races", 2},
        {"--html no/such/folder/page.html races", 2},
        {"--track missing.trk races", 2},
        {"--help", 0},
    }};
    for (const auto& [arguments, status] : cases) {
        const ToolRun r = run(arguments);
        EXPECT_EQ(r.status, status) << arguments;
        if (status == 0)
            EXPECT_EQ(r.out.find("usage: dorb-backtest"), 0U);
        else
            EXPECT_NE(r.err.find("dorb-backtest"), std::string::npos) << arguments;
    }
    // Names from the command line reach the terminal without their control characters.
    EXPECT_EQ(run("\"$(printf -- '--\\033[2J')\" races")
                  .err.find("dorb-backtest: unknown option or value: --\\x1b[2J\n"),
              0U);
    EXPECT_EQ(run("--by \"$(printf 'col\\033[2Jour')\" races").err,
              "dorb-backtest: --by col\\x1b[2Jour: not one of track, class, distance, field, "
              "jockey, trainer, surface, odds, layoff or margin\n");
    EXPECT_EQ(run("--by").err,
              "dorb-backtest: --by needs one of track, class, distance, field, jockey, trainer, "
              "surface, odds, layoff or margin\n");
    EXPECT_EQ(run("--track \"$(printf 'no\\033[2J.trk')\" races").err,
              "dorb-backtest: no\\x1b[2J.trk: cannot open\n");
}

TEST_F(BacktestRaces, AllReadIsSuccess) {
    const ToolRun r = run("--by field races/AQU34134.01 races/BEL34135.05");
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_NE(r.out.find("Skipped: 1 without results, 0 with impossible results, 0 unreadable.\n"),
              std::string::npos);
    EXPECT_NE(r.out.find("Top pick by field size\n"), std::string::npos);
}

TEST_F(BacktestRaces, SeveralSplitsInTheOrderGivenAndThePage) {
    const ToolRun folded = run("--by surface --by field --html page.html races");
    const std::size_t surface = folded.out.find("Top pick by surface\n");
    const std::size_t field = folded.out.find("Top pick by field size\n");
    ASSERT_NE(surface, std::string::npos);
    ASSERT_NE(field, std::string::npos);
    EXPECT_LT(surface, field);
    // Four races: too few for a group of their own.
    EXPECT_NE(folded.out.find("\nother                 4    4.3       2   50.0   75.0"),
              std::string::npos)
        << folded.out;
    EXPECT_EQ(read_text("page.html").find("<!DOCTYPE html>\n<html"), 0U);
    const ToolRun all = run("--all --by surface races");
    EXPECT_NE(all.out.find("\nDirt                  4    4.3       2   50.0   75.0"),
              std::string::npos)
        << all.out;
}

// More jobs read the races side by side; the run must not tell. Subfolders and files that are
// left out keep their places in the messages, the rows and the page; the odds line prices the
// races in the jobs.
TEST_F(BacktestRaces, JobsGiveTheSameReportRowsPageAndMessages) {
    testing::give_the_races_odds();
    write_text("races/AQU34136.01", "no race file\n");
    std::filesystem::create_directories("races/b-c");
    std::filesystem::create_directories("races/b");
    std::filesystem::copy_file("races/BEL34135.04", "races/b/AQU34134.05");
    std::filesystem::copy_file("races/BEL34135.06", "races/b-c/ZZZ34134.01");
    std::filesystem::copy_file("races/AQU34134.01", "races/b-c/AAA34134.01");
    const std::string splits = "--by track --by margin --by field ";
    const ToolRun one = run("-j 1 " + splits + "--csv 1.csv --html 1.html races races/AQU34134.02");
    const ToolRun four = run(splits + "-j 4 --csv 4.csv --html 4.html races races/AQU34134.02");
    EXPECT_EQ(one.status, 1);
    EXPECT_EQ(four.status, one.status);
    EXPECT_EQ(four.out, one.out);
    EXPECT_EQ(four.err, one.err);
    EXPECT_NE(one.err.find("races/b-c/ZZZ34134.01: impossible"), std::string::npos) << one.err;
    EXPECT_NE(one.out.find("Bets on overlays, final odds above"), std::string::npos) << one.out;
    EXPECT_EQ(read_text("4.csv"), read_text("1.csv"));
    EXPECT_EQ(read_text("4.html"), read_text("1.html"));
    // The walk's order is the name order of the whole paths: "b-c/" (a copy of race 1) before
    // "b/" (of race 4), after the folder's own files.
    std::istringstream rows(read_text("1.csv"));
    std::vector<std::string> lines;
    for (std::string line; std::getline(rows, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 9U);
    EXPECT_EQ(lines[6].rfind("AQU,6/15/93,1,4,1,434,", 0), 0U) << lines[6];
    EXPECT_EQ(lines[7].rfind("BEL,6/16/93,4,", 0), 0U) << lines[7];
}

// Enough races that the files go out in many blocks and come back over many reads of each
// connection, more than the jobs hold at once, with files left out and faulty ones among them;
// records of faulty files under long paths make a block's reply longer than one read takes.
class ManyRaces : public BacktestRaces {
  protected:
    ManyRaces() {
        testing::give_the_races_odds();
        std::filesystem::create_directories("races/many");
        const char* const copied[] = {"races/AQU34134.01", "races/BEL34135.04",
                                      "races/BEL34135.06", "races/AQU34134.02",
                                      "races/AQU34134.04", "races/BEL34135.03"};
        for (int32_t day = 0; day < 300; ++day) {
            char name[32];
            std::snprintf(name, sizeof name, "races/many/AQU%05d.01", 40000 + day);
            if (day % 37 == 5)
                write_text(name, "no race file\n");
            else
                std::filesystem::copy_file(copied[day % 6], name);
        }
        EXPECT_EQ(::mkfifo("races/many/AQU40000.02", 0600), 0);
        std::string deep = "races/deep";
        for (int32_t level = 0; level < 5; ++level) deep += '/' + std::string(200, 'a' + level);
        std::filesystem::create_directories(deep);
        for (int32_t n = 0; n < 60; ++n) {
            char name[16];
            std::snprintf(name, sizeof name, "/AQU%05d.04", 40000 + n);
            std::filesystem::copy_file("races/AQU34134.04", deep + name);
        }
    }
};

TEST_F(ManyRaces, JobsGiveTheSameReportRowsPageAndMessages) {
    const char* const splits[] = {"--by track --by margin --by jockey", "--all --by field"};
    for (const char* split : splits) {
        const std::string options = std::string(split) + " --csv rows.csv --html page.html races";
        const ToolRun one = run("-j 1 " + options);
        const std::string rows = read_text("rows.csv");
        const std::string page = read_text("page.html");
        EXPECT_EQ(one.status, 1);
        EXPECT_NE(one.out.find("Bets on overlays, final odds above"), std::string::npos) << one.out;
        EXPECT_EQ(one.err.find("dorb-backtest: races/many/AQU40000.02: not a regular file\n"
                               "dorb-backtest: races/AQU34134.04: impossible"),
                  0U)
            << one.err;
        for (const int32_t jobs : {2, 3, 7}) {
            SCOPED_TRACE(std::string(split) + " -j " + std::to_string(jobs));
            const ToolRun more = run("-j " + std::to_string(jobs) + " " + options);
            EXPECT_EQ(more.status, one.status);
            EXPECT_EQ(more.out, one.out);
            EXPECT_EQ(more.err, one.err);
            EXPECT_EQ(read_text("rows.csv"), rows);
            EXPECT_EQ(read_text("page.html"), page);
        }
    }
}

// The walk runs ahead of the jobs on a thread of its own, handing its paths over in blocks: many
// folders of a few files or none, more blocks than it makes ahead, the last block full or not,
// must come out as one job reads them.
TEST_F(BacktestRaces, JobsReadManySmallFoldersAsOneJobDoes) {
    const char* const copied[] = {"races/AQU34134.01", "races/BEL34135.04", "races/BEL34135.06",
                                  "races/AQU34134.02", "races/BEL34135.03"};
    constexpr int32_t FILES = 64 * 70;  // blocks of 64 files, 64 of them made ahead
    int32_t made = 0;
    for (int32_t folder = 0; made < FILES; ++folder) {
        char path[24];
        std::snprintf(path, sizeof path, "tiny/%04d", folder);
        std::filesystem::create_directories(path);
        for (int32_t file = 0; file < folder % 7 && made < FILES; ++file, ++made) {
            char name[64];
            std::snprintf(name, sizeof name, "%s/AQU%05d.%02d", path, 40000 + folder, file + 1);
            std::filesystem::create_hard_link(copied[made % 5], name);
        }
    }
    ASSERT_EQ(::mkfifo("tiny/0100/AQU40100.09", 0600), 0);
    for (const char* paths : {"tiny", "tiny races/AQU34134.01"}) {
        const std::string options = std::string("--by track --csv rows.csv ") + paths;
        const ToolRun one = run("-j 1 " + options);
        const std::string rows = read_text("rows.csv");
        EXPECT_EQ(one.status, 1);
        EXPECT_EQ(one.err.find("dorb-backtest: tiny/0100/AQU40100.09: not a regular file\n"), 0U)
            << one.err;
        for (const int32_t jobs : {2, 7}) {
            SCOPED_TRACE(std::string(paths) + " -j " + std::to_string(jobs));
            const ToolRun more = run("-j " + std::to_string(jobs) + " " + options);
            EXPECT_EQ(more.status, one.status);
            EXPECT_EQ(more.out, one.out);
            EXPECT_EQ(more.err, one.err);
            EXPECT_EQ(read_text("rows.csv"), rows);
        }
    }
}

// A job that stops before it has sent back all it owes stops the run, which names it.
TEST_F(ManyRaces, JobKilledStopsTheRun) {
    // More files than the jobs are given at once: the run cannot be over when it is held.
    for (int32_t copy = 0; copy < 10; ++copy) {
        const std::string folder = "races/copy" + std::to_string(copy);
        std::filesystem::create_directory(folder);
        for (const auto& file : std::filesystem::directory_iterator("races/many"))
            if (file.is_regular_file())
                std::filesystem::copy_file(file.path(),
                                           folder + "/" + file.path().filename().string());
    }
    const std::string program = DORB_BINARY_DIR "/dorb-backtest";
    const pid_t run = ::fork();
    if (run == 0) {
        if (!std::freopen("out.txt", "w", stdout) || !std::freopen("err.txt", "w", stderr))
            ::_exit(127);
        ::execl(program.c_str(), program.c_str(), "-j", "2", "races", nullptr);
        ::_exit(127);
    }
    ASSERT_GT(run, 0);
    // Its jobs are started; the run is held while one of them is killed.
    const std::string children =
        "/proc/" + std::to_string(run) + "/task/" + std::to_string(run) + "/children";
    long job = 0;
    while (job == 0) std::istringstream(read_text(children)) >> job;
    ASSERT_EQ(::kill(run, SIGSTOP), 0);
    ASSERT_EQ(::kill(static_cast<pid_t>(job), SIGKILL), 0);
    ASSERT_EQ(::kill(run, SIGCONT), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(run, &status, 0), run);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    const std::string err = read_text("err.txt");
    EXPECT_EQ(err.substr(err.find("dorb-backtest: a job")),
              "dorb-backtest: a job stopped before its races were read\n");
    EXPECT_EQ(read_text("out.txt"), "");
}

}  // namespace
}  // namespace dorb::backtest
