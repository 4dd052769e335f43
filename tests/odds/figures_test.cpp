// The report's figures worked out by hand on three small races.

#include "odds/figures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dorb::odds {
namespace {

TEST(Figures, ThreeRacesByHand) {
    RaceSample sample;
    // 1: scores 1 and 0, morning lines 1-1 each, the first wins.
    ASSERT_TRUE(sample.add_race(std::array<double, 2>{1, 0}, std::array<double, 2>{1, 1},
                                std::array<bool, 2>{true, false}));
    // 2: no morning line, the second wins.
    ASSERT_TRUE(sample.add_race(std::array<double, 3>{1, 0, 0}, {},
                                std::array<bool, 3>{false, true, false}));
    // 3: equal scores, morning lines 1-1 and 3-1 (2/3 and 1/3), the second wins.
    ASSERT_TRUE(sample.add_race(std::array<double, 2>{0, 0}, std::array<double, 2>{1, 3},
                                std::array<bool, 2>{false, true}));
    const double ln2 = std::log(2.0);
    const double ln3 = std::log(3.0);
    const OddsModel model{{0, ln2, 3, -3}, {1, ln2, 2, -2}};
    const Figures f = figures_of(sample, model);

    EXPECT_EQ(f.races, 3);
    EXPECT_EQ(f.morning_line_races, 2);
    EXPECT_NEAR(f.equal_chances, -(2 * ln2 + ln3) / 3, 1e-12);
    // Score alone: 2/3 and 1/3; 1/2, 1/4, 1/4; 1/2 and 1/2.
    EXPECT_NEAR(f.score_only, (std::log(2.0 / 3) + std::log(0.25) + std::log(0.5)) / 3, 1e-12);
    EXPECT_NEAR(f.morning_line_equal_chances, -ln2, 1e-12);
    EXPECT_NEAR(f.morning_line, (std::log(0.5) + std::log(1.0 / 3)) / 2, 1e-12);
    // Both: race 1 gives 2/3 to its winner, race 3 its morning line, 1/3.
    EXPECT_NEAR(f.with_morning_line, (std::log(2.0 / 3) + std::log(1.0 / 3)) / 2, 1e-12);
    EXPECT_NEAR(pseudo_r_squared(f.score_only, f.equal_chances), 1 - f.score_only / f.equal_chances,
                1e-15);

    // Priced: race 1 and 3 by both (2/3, 1/3 each), race 2 by the score (1/2, 1/4, 1/4).
    struct Band {
        int32_t horses;
        double chances;
        double wins;
    };
    const std::array<Band, BANDS> expected{{{0, 0, 0},
                                            {0, 0, 0},
                                            {0, 0, 0},
                                            {0, 0, 0},
                                            {2, 0.5, 1},
                                            {2, 2.0 / 3, 1},
                                            {0, 0, 0},
                                            {3, 11.0 / 6, 1}}};
    for (std::size_t b = 0; b < expected.size(); ++b) {
        EXPECT_EQ(f.calibration[b].horses, expected[b].horses) << "band " << b;
        EXPECT_NEAR(f.calibration[b].chances, expected[b].chances, 1e-12) << "band " << b;
        EXPECT_NEAR(f.calibration[b].wins, expected[b].wins, 1e-12) << "band " << b;
    }
}

TEST(Figures, BandEdgesBelongToTheBandAbove) {
    const std::array<std::pair<double, int32_t>, 7> cases{
        {{0.0, 0}, {0.0499, 0}, {0.05, 1}, {0.2999, 4}, {0.3, 5}, {0.5, 7}, {1.0, 7}}};
    for (const auto& [chance, band] : cases) EXPECT_EQ(band_of(chance), band) << chance;
}

}  // namespace
}  // namespace dorb::odds
