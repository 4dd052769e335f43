#pragma once
// The hand-made races with results, copied into a fresh current directory beside a track file.
//
// Predicted orders (scores), and what the files record:
//   AQU 6/15/93 race 1: 1 (434), 3 (379), 2 (294), 4; 1 won ($5.20 $3.00 $2.40), 3 second
//     ($4.00 $2.80), 2 third ($3.20).
//   AQU race 2: 2 (418), 4 (404), 5 (280), 1, 3; 2 and 1 dead-heated for the win (2 paid $3.10
//     $2.60 $2.20, 1 $6.40 $3.80 $3.00), 5 third ($2.80), 4 fourth.
//   BEL 6/16/93 race 3: 2, the best on the card, did not start; without it 1 (416), 3 (372),
//     4 (252); 3 won ($8.20 $4.40), 1 second ($3.40), 4 third; three starters had no show
//     betting, so the chart gave 0.00 to show for all three.
//   BEL race 4: 1 (425), 5 (397), 4 (287), 2, 3; 2 won, 3 second, 5 third ($2.80), 1 fourth,
//     4's finish not recorded.
//   BEL race 5: no results.
//   AQU race 3: first-time starters only, nothing to rate on. AQU race 4: four winners. BEL
//     race 6: a finish of 15 in a field of five. Each is left out of every figure.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "backtest/race_files.h"
#include "card/track_file.h"
#include "predict/prediction.h"
#include "support/scratch_directory.h"

namespace dorb::backtest::testing {

using dorb::test::read_text;
using dorb::test::write_text;

// Root reads a folder shut to everyone: while this lives the program acts as user nobody (still
// in root's group), and the scratch directory lets that user in.
class WithoutPrivilege {
  public:
    WithoutPrivilege() {
        if (::geteuid() != 0) return;
        std::filesystem::permissions(
            ".", std::filesystem::perms::group_exec | std::filesystem::perms::others_exec,
            std::filesystem::perm_options::add);
        dropped_ = ::seteuid(NOBODY) == 0;
    }
    ~WithoutPrivilege() {
        if (dropped_ && ::seteuid(0) != 0) std::abort();
    }
    WithoutPrivilege(const WithoutPrivilege&) = delete;
    WithoutPrivilege& operator=(const WithoutPrivilege&) = delete;

  private:
    static constexpr uid_t NOBODY = 65534;
    bool dropped_ = false;
};

// What the races of the tests are predicted with.
inline predict::Prediction& prediction() {
    static const auto held = std::make_unique<predict::Prediction>();
    return *held;
}

// The race files of the paths in the order the backtest reads them, and what it passes over.
inline void collect_race_files(const std::vector<std::string>& paths,
                               std::vector<std::string>& files,
                               std::vector<PassedOver>& passed_over) {
    std::size_t count = 0;
    survey_race_files(paths, passed_over, count);
    RaceFileWalk walk(paths);
    for (std::string file; walk.next(file);) files.push_back(file);
    EXPECT_EQ(files.size(), count);
    // The walk's own account of what it listed is the survey's, in the survey's order.
    ASSERT_TRUE(walk.listed_all());
    std::vector<PassedOver> walked;
    std::size_t walked_count = 0;
    walk.surveyed(walked, walked_count);
    EXPECT_EQ(walked_count, count);
    ASSERT_EQ(walked.size(), passed_over.size());
    for (std::size_t n = 0; n < walked.size(); ++n) {
        EXPECT_EQ(walked[n].path, passed_over[n].path) << n;
        EXPECT_EQ(walked[n].problem, passed_over[n].problem) << n;
    }
}

class BacktestRaces : public ::testing::Test {
  protected:
    BacktestRaces() {
        write_text("DORB.trk", "AQU Aqueduct\nBEL Belmont Park\n");
        card::close_track_list();
        std::filesystem::copy(DORB_SOURCE_DIR "/tests/backtest/races", "races");
    }
    ~BacktestRaces() override { card::close_track_list(); }

  private:
    dorb::test::ScratchDirectory directory_;
};

// Race 1 again with its fourth horse made a first starter: no past races, no record.
inline std::string with_a_first_starter() {
    std::string text = read_text("races/AQU34134.01");
    const std::size_t entry = text.find("Dusty Road");
    const std::size_t end = text.find('\n', entry);
    std::string line = text.substr(entry, end - entry);
    line.replace(line.find("118      3      4      6      8"), 31,
                 "118      0      0      0      0");
    line.back() = '0';
    const std::size_t pacelines_end = text.find('\n', text.find('\n', end + 1) + 1);
    return text.substr(0, entry) + line + text.substr(pacelines_end);
}

}  // namespace dorb::backtest::testing
