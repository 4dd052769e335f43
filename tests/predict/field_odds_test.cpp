// The odds line of a predicted field, worked by hand (see odds_fixture.h), and its rows for a
// spreadsheet.

#include "predict/field_odds.h"

#include <gtest/gtest.h>

#include <string>

#include "card/race_card.h"
#include "odds_fixture.h"
#include "predict/odds_csv.h"
#include "race_fixture.h"

namespace dorb::predict {
namespace {

using testing::give_hand_figures;
using testing::hand_model;
using testing::HAND_MORNING_LINES;

// Checks the path from a field's scores and morning lines to its prices and then to its CSV rows.
// give_hand_figures fills the horses, a test may then alter them, price_field sets the pricing and
// the chances, and is_overlay or append_csv_rows reads the result. Changes to scores or morning
// lines must therefore come before price_field. The CSV tests also take track, date, race number
// and names from the shared RACE_CARD.
constexpr double UNKNOWN = odds::NO_MORNING_LINE;

TEST(FieldOdds, PricedByTheLineTheMorningLinesAllow) {
    odds::OddsModel without_morning_line = hand_model();
    without_morning_line.with_morning_line = {};
    const odds::OddsModel model = hand_model();
    struct Case {
        const char* what;
        const odds::OddsModel* model;
        std::array<double, 3> morning_lines;
        int32_t last_score;
        Pricing pricing;
        std::array<double, 3> chances;
        std::array<bool, 3> overlays;
    };
    const Case cases[] = {
        {"both",
         &model,
         HAND_MORNING_LINES,
         0,
         Pricing::with_morning_line,
         {36 / 46.0, 7.5 / 46.0, 2.5 / 46.0},
         {true, false, false}},
        // One horse without a morning line leaves it out for the whole field.
        {"a morning line missing",
         &model,
         {1.5, 3.0, UNKNOWN},
         0,
         Pricing::score_only,
         {9 / 13.0, 3 / 13.0, 1 / 13.0},
         {true, false, false}},
        {"a fit without morning lines",
         &without_morning_line,
         HAND_MORNING_LINES,
         0,
         Pricing::score_only,
         {9 / 13.0, 3 / 13.0, 1 / 13.0},
         {true, false, false}},
        {"no fit", nullptr, HAND_MORNING_LINES, 0, Pricing::no_fit, {}, {}},
        {"a horse not rated",
         &model,
         HAND_MORNING_LINES,
         UNRATED_SCORE,
         Pricing::unrated_horse,
         {},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FieldOdds field;
        give_hand_figures(field, c.morning_lines);
        field.horses[2].score = c.last_score;
        price_field(c.model, field);
        EXPECT_EQ(field.pricing, c.pricing);
        for (std::size_t k = 0; k < 3; ++k) {
            if (field.priced()) {
                EXPECT_NEAR(field.horses[k].chance, c.chances[k], 1e-12) << k;
            }
            // Checked for unpriced fields too: without chances no horse may count as an overlay.
            EXPECT_EQ(is_overlay(field, field.horses[k]), c.overlays[k]) << k;
        }
    }
}

class OddsCsvTest : public testing::RaceTest {
  protected:
    // Posts 1, 2 and 4 run; 3 is scratched. The names need quoting and translating.
    OddsCsvTest() {
        add_entry("Smith, \"Jr\"");
        add_entry("Alpha Star");
        add_scratched();
        add_entry("Caf\x82 Noir");
        // The horses stand in predicted order and the names in post order, so each row must find
        // its name through the post.
        field_.horses[0].post = 2;
        field_.horses[1].post = 1;
        field_.horses[2].post = 4;
    }
    FieldOdds field_;
};

TEST_F(OddsCsvTest, OneRowPerRunningHorseInPredictedOrder) {
    give_hand_figures(field_);
    const odds::OddsModel model = hand_model();
    price_field(&model, field_);
    std::string rows;
    append_csv_rows(rows, "races/AQU34134.05", card::RACE_CARD, field_, 2027);
    // The first chance, 36/46, prints as 0.7826 and its fair odds of 0.278 as 0.3. Quotes inside a
    // name are doubled, and the byte 0x82 comes out as U+00E9.
    EXPECT_EQ(rows,
              "races/AQU34134.05,AQU,1993-06-15,5,2,Alpha Star,100,1,0.7826,0.3,1.50\n"
              "races/AQU34134.05,AQU,1993-06-15,5,1,\"Smith, \"\"Jr\"\"\",50,2,0.1630,5.1,3.00\n"
              "races/AQU34134.05,AQU,1993-06-15,5,4,Caf\u00e9 Noir,0,3,0.0543,17.4,3.00\n");
}

TEST_F(OddsCsvTest, WhatIsNotKnownIsLeftEmpty) {
    give_hand_figures(field_, {1.5, 3.0, UNKNOWN});
    // One unrated horse empties the chance and fair odds of all three rows, while the ranks, the
    // other scores and the known morning lines stay.
    field_.horses[2].score = UNRATED_SCORE;
    const odds::OddsModel model = hand_model();
    price_field(&model, field_);
    card::RACE_CARD.TODAY_DATE = card::MISSING;
    card::RACE_CARD.RACE_NUMBER = card::MISSING;
    std::string rows;
    append_csv_rows(rows, "a\x1b[2J.05", card::RACE_CARD, field_, 2027);
    EXPECT_EQ(rows,
              "a\\x1b[2J.05,AQU,,,2,Alpha Star,100,1,,,1.50\n"
              "a\\x1b[2J.05,AQU,,,1,\"Smith, \"\"Jr\"\"\",50,2,,,3.00\n"
              "a\\x1b[2J.05,AQU,,,4,Caf\u00e9 Noir,,3,,,\n");
}

TEST(OddsCsv, TheRaceYearIsTheLatestNotAfterNextYear) {
    struct Case {
        int32_t year_in_century;
        int32_t this_year;
        int32_t year;
    };
    // Seen from 2027, 28 may be next year, 2028, but 29 would be two years ahead and falls back to
    // 1929. The last two cases cross a century: 0 in 2099 is 2100, and 99 in 2000 is 1999.
    for (const Case& c : {Case{93, 2027, 1993}, Case{27, 2027, 2027}, Case{28, 2027, 2028},
                          Case{29, 2027, 1929}, Case{0, 2099, 2100}, Case{99, 2000, 1999}}) {
        EXPECT_EQ(race_year(c.year_in_century, c.this_year), c.year)
            << c.year_in_century << " in " << c.this_year;
    }
}

}  // namespace
}  // namespace dorb::predict
