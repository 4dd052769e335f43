// The odds page on the virtual terminal: the horses of a predicted race with their morning
// lines, fair odds and chances by the hand-worked line of predict/odds_fixture.h, and what it
// says without a fit.

#include "screens/odds_page.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "card/race_card.h"
#include "console/colour.h"
#include "fields/help.h"
#include "predict/field_odds.h"
#include "predict/odds_fixture.h"
#include "predict/prediction.h"
#include "predict/race_fixture.h"
#include "support/virtual_terminal.h"

namespace dorb::screens {
namespace {

using predict::FieldOdds;
using predict::Pricing;
using predict::testing::give_hand_figures;
using predict::testing::hand_model;
using test::Key;
using test::VirtualTerminal;

// A default result stands for a file that was read without trouble, and is paired with a model in
// the cases below.
constexpr odds::ModelFileResult READ{};
constexpr std::string_view HEADING =
    "                              Morning Line   Fair Odds   Chance";

// Builds a predicted field for the page. predict_field() has to run first, because listed() reads
// the prediction and the tests then change or price field_ in place.
class OddsPageTest : public predict::testing::RaceTest {
  protected:
    // Horses enough to fill pages, all with a record to rate them on.
    void predict_field(int horses = 3) {
        // The second record figure runs 1, 2, 0 with i % 3, so neighbouring horses do not share
        // the same record.
        for (int i = 1; i <= horses; ++i)
            add_entry(("Horse " + std::to_string(i)).c_str(), 118, {5, i % 3, 1, 0, 15000});
        predict::predict_race(card::RACE_CARD, prediction_);
        // Needs the finished prediction, so it comes after predict_race().
        predict::list_field(card::RACE_CARD, prediction_, field_);
    }
    // The post and name of the k-th horse as the prediction lists them.
    std::string listed(int32_t k) const {
        // Expected names come from the prediction and not from the order of adding, since the
        // listing may rank the horses differently. k counts from 0.
        const util::TextView text = prediction_.listing[static_cast<std::size_t>(k)].sub(1, 29);
        // Trailing blanks are dropped; for an all-blank text npos + 1 wraps to 0 and the result is
        // empty.
        return std::string(text.view().substr(0, text.view().find_last_not_of(' ') + 1));
    }

    predict::Prediction prediction_;
    FieldOdds field_;
    fields::HelpText help_;
};

TEST_F(OddsPageTest, EachHorsesMorningLineFairOddsAndChanceWithTheOverlaysMarked) {
    predict_field();
    give_hand_figures(field_);
    const odds::OddsModel model = hand_model();
    // Pricing works from the figures in field_, so it must follow give_hand_figures().
    predict::price_field(&model, field_);
    VirtualTerminal screen;
    // No keys are scripted; holding at the end keeps the page on the terminal to be read.
    screen.hold_at_end_of_script();
    show_odds_page(help_, prediction_, field_, READ, &model);

    EXPECT_EQ(screen.text(25, 5, 31), "...Win Chances and Fair Odds...");
    EXPECT_EQ(screen.row(7), "By the score and the morning line, fitted on 100 races.");
    EXPECT_EQ(screen.row(8), HEADING);
    // The name is padded to 29 columns and the figures follow. Fair odds are (1 - p) / p: a chance
    // of 78.3% gives 0.217 / 0.783 = 0.28. The morning line of 1.50 pays more than that, so the
    // horse is an overlay; the second horse's 3.00 is below its fair 5.13 and gets no mark.
    EXPECT_EQ(screen.row(10), listed(0) + std::string(29 - listed(0).size(), ' ') +
                                  "         1.50        0.28    78.3%   Overlay");
    EXPECT_EQ(screen.row(11), listed(1) + std::string(29 - listed(1).size(), ' ') +
                                  "         3.00        5.13    16.3%");
    EXPECT_EQ(screen.row(12), listed(2) + std::string(29 - listed(2).size(), ' ') +
                                  "         3.00       17.40     5.4%");
    EXPECT_EQ(screen.row(13), "");
    EXPECT_EQ(screen.row(24), "Enter RETURN to continue...");
    // Columns 9, 42 and 67 fall in the name, on the last digit of the morning line and on the
    // first letter of Overlay.
    EXPECT_EQ(screen.cell(9, 10).foreground, console::colour::WHITE);
    EXPECT_EQ(screen.cell(42, 10).foreground, console::colour::CYAN);
    EXPECT_EQ(screen.cell(67, 10).foreground, console::colour::YELLOW);
}

TEST_F(OddsPageTest, TheNoteSaysWhatTheChancesRestOnOrWhyThereAreNone) {
    odds::OddsModel without_morning_line = hand_model();
    // Emptying this part of the model leaves only the line fitted on the score, so the page must
    // fall back to it even when every horse has a morning line.
    without_morning_line.with_morning_line = {};
    const odds::OddsModel model = hand_model();
    struct Case {
        odds::ModelFileResult file;
        const odds::OddsModel* model;
        double last_morning_line;
        int32_t last_score;
        const char* note;
    };
    // The hand model holds two fits, of 100 races with the morning line and 120 by the score
    // alone, so the count in the note tells which was used. One horse without a morning line moves
    // the whole field to the second, and one unrated horse leaves it without chances. A damaged
    // file is reported with its line number unless that is 0.
    const Case cases[] = {
        {READ, &model, 3.0, 0, "By the score and the morning line, fitted on 100 races."},
        {READ, &model, odds::NO_MORNING_LINE, 0,
         "By the score alone (a morning line is missing), fitted on 120 races."},
        {READ, &without_morning_line, 3.0, 0, "By the score alone, fitted on 120 races."},
        {READ, &model, 3.0, predict::UNRATED_SCORE,
         "No chances: a horse could not be rated, and the line is fitted on rated fields."},
        {{odds::ModelFileStatus::not_found, 0, "not found"},
         nullptr,
         3.0,
         0,
         "No odds line yet: run dorb-backtest --fit FOLDER on races with results."},
        {{odds::ModelFileStatus::cannot_read, 0, "cannot be opened"},
         nullptr,
         3.0,
         0,
         "DORB.odds cannot be opened: no odds line."},
        {{odds::ModelFileStatus::malformed, 3, "not a number"},
         nullptr,
         3.0,
         0,
         "DORB.odds is damaged at line 3: dorb-backtest --fit FOLDER writes it again."},
        {{odds::ModelFileStatus::malformed, 0, "longer than a DORB.odds file can be"},
         nullptr,
         3.0,
         0,
         "DORB.odds is damaged: dorb-backtest --fit FOLDER writes it again."},
    };
    predict_field();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        give_hand_figures(field_, {1.5, 3.0, c.last_morning_line});
        // Set on every pass, so the unrated score of one case is not carried into the next.
        field_.horses[2].score = c.last_score;
        // Also called with a null model, which has to leave the field unpriced.
        predict::price_field(c.model, field_);
        VirtualTerminal screen;
        screen.hold_at_end_of_script();
        show_odds_page(help_, prediction_, field_, c.file, c.model);
        EXPECT_EQ(screen.row(7), c.note);
        // The morning line always; the fair odds and chance only where the field is priced.
        EXPECT_EQ(screen.text(31, 10, 12), "        1.50");
        // Columns 58 to 63 hold the chance. Comparing the two truths checks both directions: blank
        // when unpriced, filled when priced.
        EXPECT_EQ(screen.text(58, 10, 6) == "      ", !field_.priced());
    }
}

// DORB.odds is read afresh each time the page opens: the morning lines are not in the race
// files yet, so a fit prices by the score alone.
TEST_F(OddsPageTest, OpenedFromTheRaceCardWithAndWithoutDORBOdds) {
    predict_field();
    // The pass without a file has to come first, because DORB.odds stays in place once it is
    // written.
    for (const bool fitted : {false, true}) {
        SCOPED_TRACE(fitted);
        if (fitted)
            predict::testing::write_text("DORB.odds",
                                         std::string(predict::testing::HAND_MODEL_FILE));
        VirtualTerminal screen;
        screen.hold_at_end_of_script();
        // Takes no field or model, so the page has to find both for itself, unlike
        // show_odds_page().
        odds_page(help_, prediction_);
        EXPECT_EQ(screen.row(7),
                  fitted
                      ? "By the score alone (a morning line is missing), fitted on 120 races."
                      : "No odds line yet: run dorb-backtest --fit FOLDER on races with results.");
        EXPECT_EQ(screen.text(31, 10, 12), "            ");
        // Tests only that a percentage is present, not its value.
        EXPECT_EQ(screen.text(58, 10, 1) == "%" || screen.text(63, 10, 1) == "%", fitted);
    }
}

// Twelve horses a page; help at a pause, and the work area blank once the page is left.
TEST_F(OddsPageTest, PagesOfTwelveWithHelpAtEachPause) {
    predict::testing::write_text("DORB.hlp", "ODDS\n/*Fair odds: what the chance is worth.\n*/\n");
    // 14 horses make two pages, with 12 on the first and 2 on the second.
    predict_field(14);
    VirtualTerminal screen;
    screen.type("?");
    screen.press(Key::Enter, 2);  // leaves the help, then the first page
    screen.hold_at_end_of_script();
    show_odds_page(help_, prediction_, field_, {odds::ModelFileStatus::not_found, 0, ""}, nullptr);
    // The help has been drawn over by now, so it is looked for in all the output and not on the
    // screen.
    EXPECT_NE(screen.output().find("Fair odds: what the chance is worth."), std::string::npos);
    EXPECT_EQ(screen.row(8), HEADING);
    // The second page starts again at row 10 with the thirteenth horse, index 12. With no morning
    // line and no model the row holds the name alone.
    EXPECT_EQ(screen.row(10), listed(12));
    EXPECT_EQ(screen.row(11), listed(13));
    for (int32_t row = 12; row <= 21; ++row) EXPECT_EQ(screen.row(row), "") << row;

    // A second terminal without the hold lets the page run to its end, with one Enter for each of
    // the two pages.
    VirtualTerminal left;
    left.press(Key::Enter, 2);
    show_odds_page(help_, prediction_, field_, {odds::ModelFileStatus::not_found, 0, ""}, nullptr);
    // The page must not ask for a third key.
    EXPECT_FALSE(left.script_exhausted());
    for (int32_t row = 4; row <= 24; ++row) EXPECT_EQ(left.row(row), "") << row;
}

}  // namespace
}  // namespace dorb::screens
