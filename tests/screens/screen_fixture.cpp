/*
 * Gives the screen tests a known starting state and the helpers that play keys and compare text. A
 * global test environment makes a scratch directory current before the first test, so that track,
 * help and race files are found by bare name. fresh() then resets the terminal, the card and the
 * state that screens keep between calls, and may run several times in one test.
 */
#include "screen_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "card/race_card.h"
#include "console/colour.h"
#include "fields/editing.h"
#include "fields/field_editors.h"
#include "screens/race_selection_memory.h"
#include "util/dates.h"

namespace dorb::screens::test {

namespace {

// The scratch directory, made once per test program and removed at its end.
class ScratchDirectory final : public ::testing::Environment {
  public:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "dorb-screens-XXXXXX");
        // mkdtemp writes the final name over the X's, so it needs the string's own buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        path_ = pattern;
        std::ofstream(path_ / "DORB.trk") << "AQU Aqueduct\n"
                                          << "Sar Saratoga\n"
                                          << "BEL Belmont Park\n"
                                          << "LNG " << LONG_TRACK_NAME << "\n";
        std::ofstream(path_ / "DORB.hlp") << "DATE TODAY\n"
                                          << "/*" << DATE_HELP_TEXT << "\n"
                                          << "*/\n"
                                          << "HELP\n"
                                          << "/*Enter or Escape leaves the help.\n"
                                          << "*/\n";
        std::filesystem::current_path(path_);
    }
    void TearDown() override {
        // Steps out first, so that the directory being removed is not the current one.
        std::filesystem::current_path(path_.parent_path());
        std::filesystem::remove_all(path_);
    }

  private:
    std::filesystem::path path_;
};

// Registered while globals are initialized, which is before the tests run.
const auto* const scratch_directory =
    ::testing::AddGlobalTestEnvironment(new ScratchDirectory);  // owned by gtest

}  // namespace

void ScreenTest::fresh() {
    // The new terminal must stand before the colours and the confirmation line below are sent, or
    // they would not appear on it.
    terminal_.reset();
    terminal_.emplace();
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);
    card::SCREEN_LAYOUT = card::ScreenLayout{};
    race_selection_memory = RaceSelectionMemory{};
    dates = fields::DateReference{};
    // As the driver's frame leaves the screen: default colours bold white on blue, the
    // confirmation line on the status row.
    console::SET_DEFAULT_COLOR(1, console::colour::BLUE, console::colour::WHITE);
    console::RESTORE_SYSTEM_COLOR();
    fields::DISPLAY_VERIFY_SCREEN();
}

void ScreenTest::keys(std::initializer_list<Stroke> strokes) {
    for (const Stroke& stroke : strokes) {
        if (stroke.named) {
            screen().press(stroke.key);
        } else {
            screen().type(stroke.text);
        }
    }
}

void ScreenTest::expect_text(int32_t column, int32_t row, std::string_view expected) const {
    // Compares just as many columns as the expected text has; what follows on the row is ignored.
    const auto length = static_cast<int32_t>(expected.size());
    EXPECT_EQ(screen().text(column, row, length), expected)
        << "at column " << column << ", row " << row << "\n"
        << screen().dump();
}

int32_t day_number(int32_t month, int32_t day, int32_t year) {
    int32_t date = 0;
    // DATEED takes the year first, unlike this helper: day_number(4, 15, 93) passes 93, 4, 15.
    util::DATEED(date, year, month, day, util::DATEED_ENCODE);
    return date;
}

}  // namespace dorb::screens::test
