#pragma once
// One small race with every kind of listed entry, and its log section as the layouts give it.

#include <string_view>

#include "race_fixture.h"

namespace dorb::predict::testing {

// 1 and 2 have raced, 3 is scratched, 4 has never started, 5 ran once. 2 won, 1 was second.
inline void build_sample_race(RaceTest& race) {
    const int32_t alpha = race.add_entry("Alpha Star", 118, {5, 1, 1, 0, 15000});
    race.add_past_race(alpha, {.days_ago = 12});
    race.add_past_race(alpha, {.days_ago = 30,
                               .distance = 1100,
                               .weight = 114,
                               .finish = 3,
                               .lengths = 250,
                               .time = 5600,
                               .price = 16000});
    const int32_t bold = race.add_entry("Bold Runner", 110, {3, 1, 1, 0, 15000});
    race.add_past_race(bold, {.days_ago = 45,
                              .distance = 1210,
                              .weight = 114,
                              .finish = 2,
                              .lengths = 100,
                              .time = 6200,
                              .price = 10000});
    race.add_past_race(bold, {.days_ago = -1,
                              .weight = 116,
                              .finish = 5,
                              .lengths = 600,
                              .time = 6800,
                              .race_class = 3,
                              .price = 20000});
    race.add_past_race(bold,
                       {.days_ago = 20, .weight = 110, .finish = 4, .lengths = 300, .time = 6740});
    race.add_scratched();
    race.add_entry("Quiet Lady", 113, {0, -1, -1, -1, -1});
    const int32_t slow = race.add_entry("Slow Poke", 120, {6, 1, 1, 0, 15000});
    race.add_past_race(
        slow,
        {.days_ago = 8, .weight = 120, .finish = 8, .lengths = 1200, .time = 6700, .price = 5000});
    card::RACE_CARD.FINISH_POSITION(alpha) = 2;
    card::RACE_CARD.FINISH_POSITION(bold) = 1;
}

// The rule under the title: a blank and 78 horizontal lines (code page 437 196, U+2500).
inline std::string rule_record() {
    std::string rule = " ";
    for (int i = 0; i < 78; ++i) rule += "\u2500";
    return rule + "\n";
}

// Everything after the title record and the rule. Speed ratios: 1320 yards in the standard
// 66.80 s is 1000; third by 2 1/2 lengths in 56.00 s at 1100 yards is 5520 / 5634.1 = 980, and
// 4 lb more today at age 4 (0.25 lengths a pound) makes it 977. Scores rounded from 411.97,
// 364.38 and 286.98. Class flags from 0.75 x 1364 (the first-time starter's 0 is the minimum),
// on-board from 0.75 x 66.7. The speed flag goes to ranks 1 and 2, but rank 2 is the filled-in
// figure of the first-time starter, whose own rank is last.
inline constexpr std::string_view SAMPLE_SECTION_AFTER_RULE =
    "\n"
    "\n"
    " Aqueduct:  6/15/93 - Race  5\n"
    "\n"
    "\n"
    "   {6 f. - Clm $12,500}       Class      PCR      OBR      Speed     Score\n"
    "\n"
    "    1.  Alpha Star           ( 1000)    ( ! )    ( 40)    (1000)!  -> 412 (P)\n"
    "    2.  Bold Runner          ( 1364)!   (   )    ( 67)!   ( 985)   -> 364 (W)\n"
    "    5.  Slow Poke            (  882)    (   )    ( 33)    ( 973)   -> 287\n"
    "    4.  Quiet Lady           (*****)    (***)    (***)    (****)   ->****\n"
    "    3.  <scratch>\n"
    "\n"
    "\n"
    "                               Date     Days     Dst      SR     Wgt     SR+\n"
    "\n"
    "    1.  Alpha Star          ( 6/03/93)  ( 12)  (   +0)  (1000)  ( +0)  (1000)\n"
    "                            ( 5/16/93)  ( 30)  ( +220)  ( 980)  ( +4)  ( 977)\n"
    "\n"
    "    2.  Bold Runner         ( 5/26/93)  ( 20)  (   +0)  ( 985)  ( +0)  ( 985)\n"
    "                            ( 5/01/93)  ( 45)  ( +110)  ( 985)  ( -4)  ( 987)\n"
    "                            (  n/a   )  (***)  (   +0)  ( 970)  ( -6)  ( 970)\n"
    "\n"
    "    5.  Slow Poke           ( 6/07/93)  (  8)  (   +0)  ( 973)  ( +0)  ( 973)\n"
    "\f\n";

}  // namespace dorb::predict::testing
