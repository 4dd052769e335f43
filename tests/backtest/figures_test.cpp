// The rounding of the report's figures, the score margin bands and the race file names.

#include "backtest/figures.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "backtest/race_files.h"
#include "backtest/tally.h"

namespace dorb::backtest {
namespace {

// The quotients are worked out exactly before the one rounding: 830 back on 800 is a gain of
// 30/800, or 3.75%, which goes up to +3.8, while 775 loses 3.125% and stays at -3.1. A zero
// divisor gives "-" instead of a number.
TEST(Figures, RoundOnceToTenthsHalvesAwayFromZero) {
    struct Case {
        std::string text;
        std::string want;
    };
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
    // Both quotients are exact halves, -0.25 and 4.25: cutting off or rounding halves to even
    // would give -0.2 and 4.2.
    EXPECT_EQ(tenths_text(rounded_tenths(-1, 4)), "-0.3");
    EXPECT_EQ(tenths_text(rounded_tenths(17, 4)), "4.3");
}

// Bands drawn from the margins so that each holds about a quarter of the races; an edge that
// would leave a band empty is skipped.
TEST(Figures, MarginBands) {
    // Both ends belong to the band; a high of NOT_KNOWN leaves the last one open.
    struct Band {
        int32_t low, high, races;
        bool operator==(const Band&) const = default;
    };
    struct Case {
        const char* what;
        std::vector<std::pair<int32_t, int32_t>> margins;  // margin, races
        std::vector<Band> bands;
    };
    // Bands leave no gaps: the first starts at 0 whatever the smallest margin, and each high is
    // one below the next low. In the last case 12 of 14 races share margin 25, so the quarter
    // marks fall together there and only one edge is left.
    const std::vector<Case> cases = {
        {"none", {}, {}},
        {"all alike", {{7, 4}}, {{0, NOT_KNOWN, 4}}},
        {"spread", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}},
         {{0, 2, 2}, {3, 4, 2}, {5, 6, 2}, {7, NOT_KNOWN, 2}}},
        {"most far clear", {{5, 2}, {25, 12}}, {{0, 24, 2}, {25, NOT_KNOWN, 12}}},
    };
    for (const Case& c : cases) {
        Tally tally;
        // This assigns rather than adds, so a case must list each margin once.
        for (const auto& [margin, races] : c.margins) tally.by_margin[margin].starts = races;
        std::vector<Band> bands;
        for (const MarginBand& b : margin_bands(tally)) bands.push_back({b.low, b.high, b.top.starts});
        EXPECT_EQ(bands, c.bands) << c.what;
    }
}

TEST(RaceFiles, NamesOnThePattern) {
    // The literals with \x7f and \xff are split because a hex escape would take the digits after
    // it as its own.
    const std::array<std::pair<const char*, bool>, 15> cases = {{
        {"AQU34134.05", true},
        {"CD_34134.05", true},
        {"DORB.trk", false},
        {"AQU34134.5x", false},
        {"AQU3413a.05", false},
        {"AQU34134_05", false},
        {"AQU34134.055", false},
        {"A.U34134.05", false},
        {"\x1b[A34134.05", false},
        {"!~A00000.99", true},
        {"A/U34134.05", false},
        {"A U34134.05", false},
        {"AQ\x7f" "34134.05", false},
        {"AQ\xff" "34134.05", false},
        {"AQU34134.0/", false},
    }};
    for (const auto& [name, race_file] : cases)
        EXPECT_EQ(is_race_file_name(name), race_file) << name;
}

}  // namespace
}  // namespace dorb::backtest
