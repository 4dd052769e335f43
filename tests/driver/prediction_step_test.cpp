// The prediction step on a virtual terminal: the log it appends to, the race file it saves, and
// a file it could not write reported on the screen.

#include "driver/prediction_step.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>

#include "card/race_card.h"
#include "driver/prediction_log.h"
#include "predict/race_fixture.h"
#include "predict/sample_race.h"
#include "support/virtual_terminal.h"

namespace dorb::predict {
namespace {

using driver::LOG_FILE_NAME;
using driver::prediction_step;
using driver::PredictionLog;

using test::Key;
using test::VirtualTerminal;
using testing::RaceTest;

class PredictionStepTest : public RaceTest {
  protected:
    ~PredictionStepTest() override { log_.close(); }

    PredictionLog log_;
    fields::HelpText help_;
};

TEST_F(PredictionStepTest, LogFollowsOnWithinARun) {
    testing::build_sample_race(*this);
    const std::string section =
        testing::rule_record() + std::string(testing::SAMPLE_SECTION_AFTER_RULE);
    VirtualTerminal screen;
    screen.press(Key::Enter, 2);
    prediction_step(log_, help_);
    // The same race again, keyed in afresh.
    start_race();
    testing::build_sample_race(*this);
    prediction_step(log_, help_);
    EXPECT_FALSE(screen.script_exhausted());
    EXPECT_EQ(screen.row(14), "    3.  <scratch>");
    EXPECT_TRUE(std::filesystem::exists("AQU34134.05"));

    ASSERT_TRUE(log_.close());
    const std::string log = testing::read_text(LOG_FILE_NAME);
    const std::size_t second = log.find("\f\n") + 2;
    EXPECT_EQ(log.substr(log.find('\n') + 1, second - log.find('\n') - 1), section);
    const std::string rest = log.substr(second);
    EXPECT_EQ(rest.substr(rest.find('\n') + 1), section);
}

TEST_F(PredictionStepTest, ReportsAFileThatCannotBeWritten) {
    // A directory in the way of the race file, or of the log.
    for (const char* blocked : {"AQU34134.05", "DORB.log"}) {
        SCOPED_TRACE(blocked);
        log_.close();
        std::filesystem::remove(LOG_FILE_NAME);
        start_race();
        testing::build_sample_race(*this);
        std::filesystem::create_directory(blocked);
        VirtualTerminal screen;
        screen.press(Key::Enter);
        prediction_step(log_, help_);
        EXPECT_EQ(screen.row(24), std::string(30, ' ') + "<File Write Error>");
        std::filesystem::remove(blocked);
    }
}

}  // namespace
}  // namespace dorb::predict
