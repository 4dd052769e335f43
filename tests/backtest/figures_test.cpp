// The rounding of the report's figures, the score margin bands and the race file names.

#include "backtest/figures.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "backtest/race_files.h"
#include "backtest/tally.h"

namespace dorb::backtest {
namespace {

TEST(Figures, RoundOnceToTenthsHalvesAwayFromZero) {
    struct Case {
        std::string text;
        std::string want;
    };
    // The texts are made while the table is built, so one loop checks three functions. A stake or
    // count of 0 has no ratio and shows as "-".
    const std::array<Case, 11> cases = {{
        {percent_text(1, 3), "33.3"},
        {percent_text(2, 3), "66.7"},
        {percent_text(0, 0), "-"},
        {roi_text(830, 800), "+3.8"},  // 3.75
        {roi_text(775, 800), "-3.1"},  // -3.125
        {roi_text(770, 800), "-3.8"},  // -3.75
        {roi_text(800, 800), "+0.0"},
        {roi_text(0, 800), "-100.0"},
        {roi_text(5, 0), "-"},
        {dollars_text(-170), "-1.70"},
        {dollars_text(5), "0.05"},
    }};
    for (const Case& c : cases) EXPECT_EQ(c.text, c.want);
    // -1/4 is -0.25 and must become -0.3; cutting off the digits would give -0.2.
    EXPECT_EQ(tenths_text(rounded_tenths(-1, 4)), "-0.3");
    EXPECT_EQ(tenths_text(rounded_tenths(17, 4)), "4.3");
}

TEST(Figures, MarginBands) {
    // Bands begin at 5, 10 and 20, each edge belonging to the higher band; a negative margin falls
    // into band 0.
    const std::array<std::array<int32_t, 2>, 9> cases = {
        {{-3, 0}, {0, 0}, {4, 0}, {5, 1}, {9, 1}, {10, 2}, {19, 2}, {20, 3}, {1000000, 3}}};
    for (const auto& [margin, band] : cases) EXPECT_EQ(margin_band(margin), band) << margin;
}

TEST(RaceFiles, NamesOnThePattern) {
    // Three letters or underscores, five digits, a point and two digits make a race file name. One
    // character too many at the end is enough to refuse it.
    const std::array<std::pair<const char*, bool>, 9> cases = {{
        {"AQU34134.05", true},
        {"CD_34134.05", true},
        {"DORB.trk", false},
        {"AQU34134.5x", false},
        {"AQU3413a.05", false},
        {"AQU34134_05", false},
        {"AQU34134.055", false},
        {"A.U34134.05", false},
        {"\x1b[A34134.05", false},
    }};
    for (const auto& [name, race_file] : cases)
        EXPECT_EQ(is_race_file_name(name), race_file) << name;
}

}  // namespace
}  // namespace dorb::backtest
