// The top pick split by the angles handicappers bet on: the bands and labels of each, the
// margin's quarters drawn from the data, and the figures of a split added up to the cent.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "backtest/backtest.h"
#include "backtest/csv_rows.h"
#include "backtest/grouping.h"
#include "backtest/report.h"
#include "backtest_fixture.h"
#include "card/race_file.h"
#include "predict/prediction.h"

namespace dorb::backtest {
namespace {

using testing::BacktestRaces;

TEST(Angles, EachValueFallsInItsBand) {
    struct Case {
        Split split;
        int32_t value;  // the final odds, the layoff or the class code
        const char* label;
    };
    const std::array<Case, 20> cases = {{
        {Split::odds, 0, "under 2-1"},         {Split::odds, 199, "under 2-1"},
        {Split::odds, 200, "2-1 to 5-1"},      {Split::odds, 499, "2-1 to 5-1"},
        {Split::odds, 500, "5-1 to 10-1"},     {Split::odds, 999, "5-1 to 10-1"},
        {Split::odds, 1000, "10-1 or longer"}, {Split::odds, NOT_KNOWN, "not known"},
        {Split::layoff, 0, "under 30"},        {Split::layoff, 29, "under 30"},
        {Split::layoff, 30, "30-60"},          {Split::layoff, 60, "30-60"},
        {Split::layoff, 61, "61-180"},         {Split::layoff, 180, "61-180"},
        {Split::layoff, 181, "over 180"},      {Split::layoff, NOT_KNOWN, "first start"},
        {Split::surface, 2, "Dirt"},   // claiming
        {Split::surface, 5, "Turf"},   // futurity on turf
        {Split::surface, 7, "Turf"},   // stakes on turf
        {Split::surface, 10, "Dirt"},  // stakes
    }};
    for (const Case& c : cases) {
        RaceOutcome race;
        race.pick_count = 1;
        race.picks[0].final_odds = c.value;
        race.picks[0].layoff = c.value;
        race.class_code = c.value;
        EXPECT_EQ(group_of(c.split, race).label, c.label) << split_title(c.split) << c.value;
    }
    // Names from a file are plain printable text: a control character is never shown.
    const std::array<std::pair<std::string, std::string>, 3> names = {{
        {"Prado, Edgar S", "Prado, Edgar S"},
        {"", "not known"},
        {"Bad\x1b[2J, Name", "Bad?[2J, Name"},
    }};
    for (const auto& [name, label] : names) {
        RaceOutcome race;
        race.top_jockey = race.top_trainer = name;
        EXPECT_EQ(group_of(Split::jockey, race).label, label);
        EXPECT_EQ(group_of(Split::trainer, race).label, label);
    }
}

TEST(Angles, MarginEdgesCutTheRacesIntoQuarters) {
    struct Case {
        std::vector<int32_t> margins;
        std::vector<int32_t> edges;
    };
    const std::array<Case, 5> cases = {{
        {{0, 1, 2, 3, 4, 5, 6, 7}, {2, 4, 6}},
        {{30, 2, 11, 7}, {7, 11, 30}},
        {{5, 5, 5, 5, 9, 9}, {9}},  // an edge at the smallest margin would leave a band empty
        {{4, 4, 4}, {}},
        {{}, {}},
    }};
    for (const Case& c : cases) {
        std::map<int32_t, int64_t> races_by_margin;
        for (const int32_t margin : c.margins) ++races_by_margin[margin];
        EXPECT_EQ(quarter_edges(races_by_margin), c.edges) << ::testing::PrintToString(c.margins);
    }
    // Counted by margin, the edges are those of the races listed one by one and sorted.
    std::mt19937 random(7);
    for (int32_t round = 0; round < 300; ++round) {
        std::vector<int32_t> margins(random() % 40);
        for (int32_t& margin : margins) margin = static_cast<int32_t>(random() % 12);
        std::map<int32_t, int64_t> races_by_margin;
        for (const int32_t margin : margins) ++races_by_margin[margin];
        std::sort(margins.begin(), margins.end());
        std::vector<int32_t> listed;
        for (std::size_t quarter = 1; quarter < 4 && !margins.empty(); ++quarter) {
            const int32_t edge = margins[quarter * margins.size() / 4];
            if (edge > margins.front() && (listed.empty() || edge > listed.back()))
                listed.push_back(edge);
        }
        EXPECT_EQ(quarter_edges(races_by_margin), listed) << ::testing::PrintToString(margins);
    }
    RaceOutcome race;
    race.pick_count = 2;
    const std::vector<int32_t> edges = {7, 11, 30};
    const std::array<std::pair<int32_t, const char*>, 5> bands = {
        {{0, "0-6"}, {7, "7-10"}, {29, "11-29"}, {30, "30+"}, {NOT_KNOWN, "second unrated"}}};
    for (const auto& [margin, label] : bands) {
        race.picks[0].score = 100 + (margin == NOT_KNOWN ? 0 : margin);
        race.picks[1].score = margin == NOT_KNOWN ? predict::UNRATED_SCORE : 100;
        EXPECT_EQ(group_of(Split::margin, race, edges).label, label) << margin;
    }
}

TEST(Angles, FavouriteHasTheLowestFinalOddsTheLowerPostOnATie) {
    struct Case {
        std::vector<int32_t> odds;  // by post
        int32_t favourite;
    };
    const std::array<Case, 4> cases = {{
        {{450, 180, 900}, 2},
        {{300, 120, 120}, 2},
        {{90, 120, NOT_KNOWN}, 0},  // not known unless every starter's odds are
        {{}, 0},
    }};
    for (const Case& c : cases) {
        std::vector<PickOutcome> starters;
        for (std::size_t n = 0; n < c.odds.size(); ++n) {
            PickOutcome horse;
            horse.post = static_cast<int32_t>(n + 1);
            horse.final_odds = c.odds[n];
            starters.push_back(horse);
        }
        EXPECT_EQ(favourite_of(starters).post, c.favourite) << ::testing::PrintToString(c.odds);
    }
}

// A fixture race as the backtest reads it, with the values the race file does not yet hold.
RaceOutcome outcome_of(const char* file, const std::string& jockey, int32_t top_odds) {
    EXPECT_EQ(card::load_race_file(std::string_view(file)), 0) << file;
    RaceOutcome race;
    EXPECT_TRUE(outcome_of_card(race, testing::prediction())) << file;
    race.top_jockey = jockey;
    race.picks[0].final_odds = top_odds;
    return race;
}

PickOutcome favourite(int32_t post, int32_t finish, int32_t win_payoff) {
    PickOutcome horse;
    horse.post = post;
    horse.finish = finish;
    horse.payoffs = {win_payoff, NOT_KNOWN, NOT_KNOWN};
    horse.final_odds = 150;
    return horse;
}

// Race 1 ten times over for one jockey (won at $5.20, margin 55), and races 2 to 4 once each:
// race 2 for no jockey known (dead heat at $3.10, margin 14), race 3 (second, margin 44) and
// race 4 (fourth, margin 28) for two others.
Backtest season(bool all_groups) {
    Backtest backtest;
    for (Split split : {Split::jockey, Split::odds, Split::margin, Split::jockey})
        backtest.split_by(split);
    backtest.all_groups = all_groups;
    RaceOutcome first = outcome_of("races/AQU34134.01", "Alvarado, Junior", 160);
    first.favourite = favourite(3, 2, 0);
    for (int n = 0; n < 10; ++n) backtest.add(first);
    RaceOutcome second = outcome_of("races/AQU34134.02", "", 200);
    second.favourite = favourite(1, 1, 640);
    backtest.add(second);
    RaceOutcome third = outcome_of("races/BEL34135.03", "Castellano, J J", 999);
    third.favourite = favourite(3, 1, 820);
    backtest.add(third);
    backtest.add(outcome_of("races/BEL34135.04", "Bailey, Jerry D", NOT_KNOWN));
    backtest.finish();
    return backtest;
}

std::string section_of(const std::string& report, const std::string& heading) {
    const std::size_t start = report.find(heading);
    if (start == std::string::npos) return {};
    return report.substr(start, report.find("\n\n", start) + 1 - start);
}

TEST_F(BacktestRaces, AnglesAddUpTheTopPickPerGroupToTheCent) {
    const std::string folded = format_report(season(false));
    // Race 1's top pick: $5.20 $3.00 $2.40 ten times on $20.00 each. The other three: $3.10 to
    // win and $2.60 + $3.40 to place on $6.00, $2.20 to show on $4.00 (race 3 had no show pool).
    EXPECT_EQ(section_of(folded, "Top pick by jockey"),
              "Top pick by jockey\n"
              "Jockey            Races  Field    Wins  Win %  ITM %  Win ROI Place ROI Show ROI\n"
              "Alvarado, Junio      10    4.0      10  100.0  100.0   +160.0     +50.0    +20.0\n"
              "other                 3    4.3       1   33.3   66.7    -48.3      +0.0    -45.0\n");
    const std::string all = format_report(season(true));
    EXPECT_EQ(section_of(all, "Top pick by jockey"),
              "Top pick by jockey\n"
              "Jockey            Races  Field    Wins  Win %  ITM %  Win ROI Place ROI Show ROI\n"
              "Alvarado, Junio      10    4.0      10  100.0  100.0   +160.0     +50.0    +20.0\n"
              "Bailey, Jerry D       1    5.0       0    0.0    0.0   -100.0    -100.0   -100.0\n"
              "Castellano, J J       1    3.0       0    0.0  100.0   -100.0     +70.0        -\n"
              "not known             1    5.0       1  100.0  100.0    +55.0     +30.0    +10.0\n");
    EXPECT_EQ(section_of(all, "Top pick by final odds"),
              "Top pick by final odds\n"
              "Final odds        Races  Field    Wins  Win %  ITM %  Win ROI Place ROI Show ROI\n"
              "under 2-1            10    4.0      10  100.0  100.0   +160.0     +50.0    +20.0\n"
              "2-1 to 5-1            1    5.0       1  100.0  100.0    +55.0     +30.0    +10.0\n"
              "5-1 to 10-1           1    3.0       0    0.0  100.0   -100.0     +70.0        -\n"
              "not known             1    5.0       0    0.0    0.0   -100.0    -100.0   -100.0\n");
    // Margins 14, 28, 44 and ten of 55: every quarter's edge falls on 55.
    EXPECT_EQ(section_of(folded, "Top pick by score margin"),
              "Top pick by score margin, in quarters of the races\n"
              "Margin            Races  Field    Wins  Win %  ITM %  Win ROI Place ROI Show ROI\n"
              "55+                  10    4.0      10  100.0  100.0   +160.0     +50.0    +20.0\n"
              "other                 3    4.3       1   33.3   66.7    -48.3      +0.0    -45.0\n"
              "Band edges drawn from the data: 55 points.\n");
    // The favourite lost race 1 ten times, won races 2 ($6.40) and 3 ($8.20); race 4 has no
    // favourite known. The top pick in the same twelve races: $52.00 + $3.10.
    EXPECT_EQ(section_of(folded, "Top pick against"),
              "Top pick against the post-time favourite, in 12 races with final odds\n"
              "                Races     Wins   Win %   ITM % $2 win back  Win ROI %\n"
              "Top pick           12       11    91.7   100.0       55.10     +129.6\n"
              "Favourite          12        2    16.7   100.0       14.60      -39.2\n");
    EXPECT_EQ(folded.find("Top pick by jockey"), folded.rfind("Top pick by jockey"));
}

TEST_F(BacktestRaces, LayoffCountsTheDaysSinceTheTopPicksLatestRace) {
    // Race 1 on 6/15/93 (day 34134), every horse's two past races moved back in time.
    const std::string race = testing::read_text("races/AQU34134.01");
    struct Case {
        const char* latest;
        const char* earlier;
        int32_t days;
        const char* label;
    };
    const std::array<Case, 5> cases = {{
        {"34120", "34106", 14, "under 30"},
        {"34104", "34090", 30, "30-60"},
        {"34060", "34074", 60, "30-60"},  // the later race need not come first
        {"34073", "34000", 61, "61-180"},
        {"33953", "33900", 181, "over 180"},
    }};
    for (const Case& c : cases) {
        std::string moved = race;
        for (const auto& [from, to] : {std::pair{"34120", c.latest}, std::pair{"34106", c.earlier}})
            for (std::size_t at = moved.find(from); at != std::string::npos;
                 at = moved.find(from, at + 5))
                moved.replace(at, 5, to);
        testing::write_text("races/AQU34134.01", moved);
        const RaceOutcome outcome = outcome_of("races/AQU34134.01", "", NOT_KNOWN);
        EXPECT_EQ(outcome.picks[0].layoff, c.days);
        EXPECT_EQ(group_of(Split::layoff, outcome).label, c.label) << c.days;
    }
}

TEST_F(BacktestRaces, CsvRowNamesTheFavourite) {
    RaceOutcome race = outcome_of("races/AQU34134.01", "", 160);
    race.favourite = favourite(3, 2, 0);
    CsvRows rows;
    rows.make(race);
    const std::string row = rows.row();
    EXPECT_EQ(row.substr(row.rfind(",1,5.20,")), ",1,5.20,3,2,,5.20\n");
    // Each row is made over the last, the date worded afresh whenever it changes.
    const std::array<std::pair<int32_t, const char*>, 3> dates = {
        {{NOT_KNOWN, "AQU,,1,"}, {34134, "AQU,6/15/93,1,"}, {34135, "AQU,6/16/93,1,"}}};
    for (const auto& [date, start] : dates) {
        race.date = date;
        rows.make(race);
        EXPECT_EQ(rows.row(), start + row.substr(row.find(",1,") + 3)) << date;
    }
}

}  // namespace
}  // namespace dorb::backtest
