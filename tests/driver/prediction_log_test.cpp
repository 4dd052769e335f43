// The log file across runs: sections appended, never through a planted link, and a section that
// cannot be written whole taken back.

#include "driver/prediction_log.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "card/race_card.h"
#include "predict/prediction.h"
#include "predict/race_fixture.h"
#include "predict/sample_race.h"

namespace dorb::driver {
namespace {

namespace fs = std::filesystem;
using predict::testing::read_text;
using predict::testing::write_text;

class PredictionLogTest : public predict::testing::RaceTest {
  protected:
    PredictionLogTest() {
        predict::testing::build_sample_race(*this);
        predict::predict_race(card::RACE_CARD, prediction_);
    }
    ~PredictionLogTest() override { log_.close(); }

    // One run: the first prediction opens the log, the end of the run closes it.
    bool run_predicting_once() {
        const bool logged = log_.append(prediction_);
        return log_.close() && logged;
    }

    predict::Prediction prediction_;
    PredictionLog log_;
};

std::size_t sections_in(const std::string& log) {
    std::size_t count = 0;
    for (std::size_t at = log.find("\f\n"); at != std::string::npos; at = log.find("\f\n", at + 1))
        ++count;
    return count;
}

TEST_F(PredictionLogTest, EachRunAddsItsSectionsToTheLog) {
    ASSERT_TRUE(run_predicting_once());
    const std::string first = read_text(LOG_FILE_NAME);
    ASSERT_EQ(sections_in(first), 1u);
    ASSERT_TRUE(run_predicting_once());
    EXPECT_EQ(read_text(LOG_FILE_NAME), first + first);
}

TEST_F(PredictionLogTest, APlantedLinkIsNotFollowed) {
    for (const bool dangling : {false, true}) {
        SCOPED_TRACE(dangling);
        fs::remove(LOG_FILE_NAME);
        fs::remove("elsewhere");
        if (!dangling) write_text("elsewhere", "keep\n");
        fs::create_symlink("elsewhere", LOG_FILE_NAME);
        EXPECT_FALSE(run_predicting_once());
        EXPECT_TRUE(fs::is_symlink(LOG_FILE_NAME));
        EXPECT_EQ(fs::exists("elsewhere"), !dangling);
        if (!dangling) {
            EXPECT_EQ(read_text("elsewhere"), "keep\n");
        }
    }
}

TEST_F(PredictionLogTest, ASectionThatCannotBeWrittenWholeIsTakenBack) {
    ASSERT_TRUE(run_predicting_once());
    const std::string before = read_text(LOG_FILE_NAME);
    // The file may grow by only part of a section: the writes beyond fail.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit limited = saved;
    limited.rlim_cur = before.size() + 100;
    const auto old_handler = signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    const bool logged = log_.append(prediction_);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &saved), 0);
    signal(SIGXFSZ, old_handler);
    EXPECT_FALSE(logged);
    EXPECT_EQ(read_text(LOG_FILE_NAME), before);
    // The log takes the next section whole.
    EXPECT_TRUE(log_.append(prediction_));
    ASSERT_TRUE(log_.close());
    EXPECT_EQ(read_text(LOG_FILE_NAME), before + before);
}

}  // namespace
}  // namespace dorb::driver
