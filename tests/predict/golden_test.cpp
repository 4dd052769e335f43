// A whole race worked out by hand from the rating rules and the record layouts, run through the
// batch tool and through the prediction in process.
//
// Aqueduct, 6/15/93 (day 34134, day 166 of the year), race 3: 6 furlongs (1320 yd), claiming
// $10,000. Post 2 is scratched (not in the file). Ages 4, 5, 3; every weight variant is the
// fast or off 4-and-up 6-furlong value, 0.25 or 0.33 lengths a pound.
//   1 Copper Kettle: 10 days ago won at 1320 (71.00 s, 117 lb, +2 today); 31 days ago third by
//     2 1/4 at 1210 (64.20 s, same weight). This year 5 starts 2-1-0, $24,000.
//   3 Dusty Lane: 20 days ago fourth by 3 1/4 at 1320 (70.60 s, 118 lb, -2 today); 35 days ago
//     second by 1/2 at 1100 off (57.40 s, same weight). This year 4 starts 0-1-1, $8,000.
//   4 Fresh Start: no races, no starts.
//
// Speed (best of the two latest comparable races within 40 days, adjusted):
//   1: 6680/7107.179 = 0.939895 (unadjusted 6680/7100 = 0.940845); 6120/6451.993 = 0.948544.
//   3: 6680/7099.488 = 0.940913 (unadjusted 6680/7106.660 = 0.939963); 5520/5746.966 = 0.960507.
//   4 has no figure and takes the mean 0.954525, so ranks go 3, 1, 2; 4's rank becomes 4. Only
//   rank 1 keeps its ratio: terms 0, 1, 0.
// Class, no blend: 24000 / (6*2 + 3*1 + 2*2) = 1263.158; 8000 / (3 + 2 + 2*2) = 888.889; 4: 0.
//   z-scores 0.841239, 0.264390, -1.105629. Flag from 0.75 x 1263 (4's 0 is the minimum).
// Proven: only the race of 10 days ago for 1 and of 20 days ago for 3 lie within 30 days. 1 won
//   for $10,000: proven; 3 was fourth for $10,000: 7750 < 9700. z-scores 1.154701, -0.577350 x 2.
// On-board, no blend: 3/5 = 0.6, 2/4 = 0.5, 0; top two kept, unit scale 1, 0.833333, 0. Both
//   60 and 50 reach 0.75 x 60 = 45 and are flagged.
// Break, both races in the cycle: (2+4)/2 = 3, (3+5)/2 = 4; 4 is filled 3.5 - 0.5 x 0.707107 =
//   3.146447, ranked 4 (not beyond 4, so kept). Squared x post: 9, 48, 39.6005; unit scale 0, 1,
//   0.784628.
// Stretch: gains 1 and 2 give (1+4)/2 = 2.5; gains 2 and 2 give 4; 4 gets 0. Less the mean:
//   0.333333, 1.833333, -2.166667.
// Experience: 0 in a claiming race. Activity: two races, two races, none: z-scores -0.577350,
//   -0.577350, 1.154701.
// Scores: 1: 0 + 23.6893 + 20.1957 + 38.34 - 0 - 2.28667 + 0 - 6.74922 + 300 = 373.189
//         3: 60.99 + 7.44521 - 10.0979 + 31.95 - 29.05 - 12.5767 + 0 - 6.74922 + 300 = 341.911
//         4: 264.336, not listed: it has never run.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "card/bookkeeping.h"
#include "card/race_card.h"
#include "card/race_file.h"
#include "predict/prediction.h"
#include "race_fixture.h"
#include "sample_race.h"
#include "util/file_units.h"

namespace dorb::predict {
namespace {

constexpr const char* RACE_FILE =
    "AQU       34134           3        1320           2       10000           3\n"
    "  1  Copper Kettle       "
    "    119      3      4      5      9      2      1      1      2      0      2"
    "  24000  30000      1      2\n"
    "     34124  AQU  1320     1     2 10000   117     2     2     1   150  7100    88\n"
    "     34103  AQU  1210     1     2 12500   119     4     5     3   225  6420    84\n"
    "       2    3.40    2.60   -1.00\n"
    "  3  Dusty Lane          "
    "    116      4      5      4     12      0      2      1      1      1      3"
    "   8000  41000      0      2\n"
    "     34114  AQU  1320     1     2 10000   118     5     6     4   325  7060    80\n"
    "     34099  BEL  1100     0     2 12500   116     3     4     2    50  5740    82\n"
    "       1    8.20    4.20    3.00\n"
    "  4  Fresh Start         "
    "    114      5      3      0      0      0      0      0      0      0      0"
    "      0      0      0      0\n"
    "       3    0.00    0.00    4.80\n"
    "     -1.00     -1.00     -1.00\n";

// Everything after the title record.
const std::string EXPECTED_AFTER_TITLE =
    testing::rule_record() +
    "\n"
    "\n"
    " Aqueduct:  6/15/93 - Race  3\n"
    "\n"
    "\n"
    "   {6 f. - Clm $10,000}       Class      PCR      OBR      Speed     Score\n"
    "\n"
    "    1.  Copper Kettle        ( 1263)!   ( ! )    ( 60)!   ( 949)   -> 373 (P)\n"
    "    3.  Dusty Lane           (  889)    (   )    ( 50)!   ( 961)!  -> 342 (W)\n"
    "    4.  Fresh Start          (*****)    (***)    (***)    (****)   ->**** (S)\n"
    "    2.  <scratch>\n"
    "\n"
    "\n"
    "                               Date     Days     Dst      SR     Wgt     SR+\n"
    "\n"
    "    1.  Copper Kettle       ( 6/05/93)  ( 10)  (   +0)  ( 941)  ( +2)  ( 940)\n"
    "                            ( 5/15/93)  ( 31)  ( +110)  ( 949)  ( +0)  ( 949)\n"
    "\n"
    "    3.  Dusty Lane          ( 5/26/93)  ( 20)  (   +0)  ( 940)  ( -2)  ( 941)\n"
    "                            ( 5/11/93)  ( 35)  ( +220)  ( 961)  ( +0)  ( 961)\n"
    "\f\n";

class GoldenRaceTest : public testing::RaceTest {
  protected:
    GoldenRaceTest() { testing::write_text("AQU34134.03", RACE_FILE); }
};

TEST_F(GoldenRaceTest, ToolWritesTheHandWorkedSection) {
    const std::string command =
        std::string(DORB_BINARY_DIR "/dorb-predict AQU34134.03 >out.txt 2>err.txt");
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_EQ(testing::read_text("err.txt"), "");
    const std::string out = testing::read_text("out.txt");
    const std::size_t title_end = out.find('\n');
    ASSERT_NE(title_end, std::string::npos);
    EXPECT_EQ(out.substr(0, 5), " DORB");
    EXPECT_EQ(title_end, 79U) << "system date in columns 71-79";
    EXPECT_EQ(out.substr(title_end + 1), EXPECTED_AFTER_TITLE);
}

TEST_F(GoldenRaceTest, ScoresAreStoredPerEntry) {
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    int32_t result = -1;
    card::READ_FILE(result, unit, "AQU34134.03");
    ASSERT_EQ(result, 0);
    card::arrange_by_post_position();
    static Prediction prediction;
    predict_race(card::RACE_CARD, prediction);
    card::record_scores(prediction.scores);
    card::RaceCard& c = card::RACE_CARD;
    const int32_t expected_by_post[] = {0, 373, 0, 342, -999999};
    for (int32_t i = 1; i <= 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.PREDICTION_SCORE(i), expected_by_post[c.POST_POSITION(i)]);
    }
}

}  // namespace
}  // namespace dorb::predict
