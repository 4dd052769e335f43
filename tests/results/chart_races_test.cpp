// Race files made from result charts alone: three hand-written days in which horses run again,
// a folder that already holds an imported race of one of them, and the later runs that add days.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "card/race_card.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "results/chart.h"
#include "results/chart_race_card.h"
#include "results_tool.h"
#include "support/scratch_directory.h"
#include "support/tool_run.h"

namespace dorb::results {
namespace {

namespace fs = std::filesystem;
using card::RACE_CARD;

const fs::path SEASON = FIXTURES / "season";
const std::string DAY_1 = (SEASON / "cd20230501tch.xml").string();
const std::string DAY_2 = (SEASON / "cd20230508tch.xml").string();
const std::string DAY_3 = (SEASON / "cd20230515tch.xml").string();

// Day numbers of the three days.
constexpr int32_t MAY_1 = 8521;
constexpr int32_t MAY_8 = 8528;
constexpr int32_t MAY_15 = 8535;
constexpr int32_t NO = -1;

// One past race as the card holds it.
struct PastRace {
    int32_t date, distance, condition, class_code, price, weight, break_call, stretch_call,
        finish_call, lengths, time, speed;
};

struct Starter {
    int32_t post;
    const char* name;
    int32_t streak;
    std::vector<PastRace> past;
};

// The starters of the race file in post order, value by value.
void expect_starters(const std::string& file, const std::vector<Starter>& starters) {
    read_race(file);
    ASSERT_EQ(RACE_CARD.ENTRY_COUNT, static_cast<int32_t>(starters.size()));
    int32_t cd = NO;
    card::GET_TRACK_ID(cd, "CD ");
    for (const Starter& s : starters) {
        SCOPED_TRACE(s.name);
        const int32_t slot = RACE_CARD.FILE_SLOT(s.post);
        ASSERT_GE(slot, 1);
        const card::EntryName& name = RACE_CARD.ENTRY_NAME(s.post);
        EXPECT_EQ(std::string(name.data(), name.size()),
                  (s.name + std::string(card::NAME_LENGTH, ' ')).substr(0, card::NAME_LENGTH));
        EXPECT_EQ(RACE_CARD.FAVORITE_STREAK(slot), s.streak);
        ASSERT_EQ(RACE_CARD.PACELINE_COUNT(slot), static_cast<int32_t>(s.past.size()));
        for (int32_t k = 1; k <= RACE_CARD.PACELINE_COUNT(slot); ++k) {
            SCOPED_TRACE("past race " + std::to_string(k));
            const PastRace& p = s.past[static_cast<std::size_t>(k - 1)];
            const std::array<int32_t, 13> got = {
                RACE_CARD.PL_DATE(slot, k),         RACE_CARD.PL_TRACK(slot, k),
                RACE_CARD.PL_DISTANCE(slot, k),     RACE_CARD.PL_CONDITION(slot, k),
                RACE_CARD.PL_CLASS(slot, k),        RACE_CARD.PL_PRICE(slot, k),
                RACE_CARD.PL_WEIGHT(slot, k),       RACE_CARD.PL_BREAK_CALL(slot, k),
                RACE_CARD.PL_STRETCH_CALL(slot, k), RACE_CARD.PL_FINISH_CALL(slot, k),
                RACE_CARD.PL_LENGTHS(slot, k),      RACE_CARD.PL_TIME(slot, k),
                RACE_CARD.PL_SPEED_INDEX(slot, k)};
            const std::array<int32_t, 13> wanted = {
                p.date,    cd,       p.distance,   p.condition,    p.class_code,
                p.price,   p.weight, p.break_call, p.stretch_call, p.finish_call,
                p.lengths, p.time,   p.speed};
            EXPECT_EQ(got, wanted);
        }
    }
}

// Classes: 1 Mdn, 2 Clm, 3 Alw, 10 Stk; conditions: 1 Fst, 0 Off; lengths in hundredths (6 a
// nose, 15 a head, 20 a neck); times in hundredths to the fifth.
const PastRace ANGKOR_MAY_8 = {MAY_8, 1870, 0, 3, 60000, 122, 2, 2, 2, 250, 10240, 91};
const PastRace ANGKOR_MAY_1 = {MAY_1, 1320, 1, 2, 25000, 120, 3, 2, 1, 0, 7040, 88};

// An imported race of May 8, keyed with a past race the charts do not have.
void write_imported_race(const std::string& file) {
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);
    RACE_CARD.TODAY_TRACK = "CD";
    RACE_CARD.TODAY_DATE = MAY_8;
    RACE_CARD.RACE_NUMBER = 2;
    RACE_CARD.TODAY_DISTANCE = 1320;
    RACE_CARD.ENTRY_COUNT = 2;
    RACE_CARD.PROGRAM_ENTRIES = 2;
    const char* names[] = {"Iron Will", "Paper Tiger"};
    for (int32_t slot = 1; slot <= 2; ++slot) {
        RACE_CARD.POST_POSITION(slot) = slot;
        RACE_CARD.ENTRY_NAME(slot) = names[slot - 1];
        RACE_CARD.set_scratched(slot, false);
        RACE_CARD.TODAY_WEIGHT(slot) = 121;
        RACE_CARD.PACELINE_COUNT(slot) = 1;
        RACE_CARD.PL_DATE(slot, 1) = 8400;
        RACE_CARD.PL_SPEED_INDEX(slot, 1) = 70 + slot;
    }
    ASSERT_TRUE(card::save_race_file(util::TextView(std::string_view(file))));
}

// The card as read, its results taken out.
card::RaceCard without_results(const std::string& file) {
    read_race(file);
    card::RaceCard c = RACE_CARD;
    for (int32_t slot = 1; slot <= card::ENTRY_SLOTS; ++slot) {
        c.FINISH_POSITION(slot) = NO;
        c.FINAL_ODDS(slot) = NO;
        for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n) c.RESULT_AMOUNT(slot, n) = NO;
    }
    c.race_result_amounts = {NO, NO, NO};
    return c;
}

void expect_same_but_results(const card::RaceCard& a, const card::RaceCard& b) {
    EXPECT_EQ(a.entries, b.entries);
    EXPECT_EQ(a.entry_names, b.entry_names);
    EXPECT_EQ(std::vector<int32_t>({a.TODAY_DATE, a.RACE_NUMBER, a.TODAY_DISTANCE, a.ENTRY_COUNT}),
              std::vector<int32_t>({b.TODAY_DATE, b.RACE_NUMBER, b.TODAY_DISTANCE, b.ENTRY_COUNT}));
}

class ChartRacesTest : public ::testing::Test {
  protected:
    test::ScratchDirectory scratch;
};

TEST_F(ChartRacesTest, EveryRaceWithoutAFileIsMadeWithItsHorsesEarlierStartsAsPastRaces) {
    fs::create_directory("races");
    write_imported_race("races/CD_08528.02");
    const card::RaceCard imported = without_results("races/CD_08528.02");

    // Named out of date order: the past races are in date order all the same.
    const test::ToolRun r = run("--create --dir races " + DAY_3 + " " + DAY_1 + " " + DAY_2);

    // The chart's rider and trainer in the card's one form, its final odds beside them.
    read_race("races/CD_08535.01");
    EXPECT_EQ(RACE_CARD.JOCKEY(1).view().substr(0, 14), "Ortiz, Jos\x82 L ");
    EXPECT_EQ(RACE_CARD.TRAINER(1).view().substr(0, 10), "Cox, Brad ");
    EXPECT_EQ(RACE_CARD.FINAL_ODDS(RACE_CARD.FILE_SLOT(1)), 190);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out,
              "CD 2023-05-15 race 1: races/CD_08535.01 created: 7 horses, 6 with past races; "
              "post position 21 above 20, Also Eligible left out\n"
              "CD 2023-05-15 race 2: races/CD_08535.02 created: 2 horses, 2 with past races\n"
              "CD 2023-05-01 race 1: races/CD_08521.01 created: 4 horses, 0 with past races\n"
              "CD 2023-05-01 race 2: races/CD_08521.02 created: 2 horses, 0 with past races\n"
              "CD 2023-05-08 race 1: races/CD_08528.01 created: 4 horses, 3 with past races\n"
              "CD 2023-05-08 race 2: races/CD_08528.02: 2 of 2 horses matched\n"
              "5 races made from the charts, 19 starters, 11 with at least one past race\n");

    // The Alysheba: Angkor was favourite in both its starts (dh- second on May 8); the Irish
    // horse of May 1 is the same horse without its suffix; Stonevicious, dq- fourth on May 8,
    // crossed the line a neck behind; Big Favourite went off favourite only on May 1; the
    // scratched Tail Ender takes no slot, nor does the also-eligible in post 21.
    expect_starters(
        "races/CD_08535.01",
        {{1, "Angkor", 2, {ANGKOR_MAY_8, ANGKOR_MAY_1}},
         {2, "Galway Bay", 0, {{MAY_1, 1320, 1, 2, 25000, 118, 1, 1, 2, 6, 7040, 87}}},
         {3, "Stonevicious", 0, {{MAY_8, 1870, 0, 3, 60000, 118, 1, 1, 4, 20, 10240, 90}}},
         {4, "New Shooter", 0, {}},
         {5,
          "Big Favourite",
          0,
          {{MAY_8, 1870, 0, 3, 60000, 118, 1, 1, 1, 0, 10240, 93},
           {MAY_1, 1210, 0, 1, 50000, 119, 1, 1, 1, 0, 6520, 75}}},
         // From the chart of the imported race.
         {6, "Iron Will", 1, {{MAY_8, 1320, 1, 2, 16000, 121, 2, 1, 1, 0, 7100, 82}}},
         // No break call on May 1 (START_POSITION 0); 4.40 lengths is 4 1/2.
         {7,
          "Quick Study",
          0,
          {{MAY_8, 1870, 0, 3, 60000, 120, 3, 3, 2, 250, 10240, 91},
           {MAY_1, 1320, 1, 2, 25000, 116, NO, 3, 3, 450, 7040, 80}}}});
    EXPECT_EQ(
        std::vector<int32_t>({RACE_CARD.TODAY_DATE, RACE_CARD.RACE_NUMBER, RACE_CARD.TODAY_DISTANCE,
                              RACE_CARD.TODAY_CLASS, RACE_CARD.TODAY_PRICE, RACE_CARD.AGE_GROUP}),
        std::vector<int32_t>({MAY_15, 1, 1760, 10, 600000, 3}));
    const int32_t angkor = RACE_CARD.FILE_SLOT(1);
    const int32_t quick_study = RACE_CARD.FILE_SLOT(7);
    // A colt; a ridgling of 5 is a horse.
    EXPECT_EQ(
        std::vector<int32_t>({RACE_CARD.ENTRY_SEX(angkor), RACE_CARD.ENTRY_AGE(angkor),
                              RACE_CARD.TODAY_WEIGHT(angkor), RACE_CARD.ENTRY_SEX(quick_study)}),
        std::vector<int32_t>({2, 4, 123, 1}));
    EXPECT_EQ(
        std::vector<int32_t>({RACE_CARD.FINISH_POSITION(angkor), RACE_CARD.RESULT_AMOUNT(angkor, 1),
                              RACE_CARD.FINISH_POSITION(quick_study)}),
        std::vector<int32_t>({1, 580, 6}));
    EXPECT_EQ(RACE_CARD.RECORD_STARTS(angkor, 1), NO);

    // A mile in metres on turf; the starter optional claiming race is priced by its claim; a
    // beaten horse more than 99 3/4 lengths back is held there; no show pool in a field of two.
    expect_starters(
        "races/CD_08535.02",
        {{1, "Code Runner", 0, {{MAY_1, 1320, 1, 2, 25000, 118, 4, 4, 4, 9975, 7040, 60}}},
         {2, "Tail Ender", 0, {{MAY_1, 1210, 0, 1, 50000, 119, 2, 2, 2, 15, 6520, 74}}}});
    EXPECT_EQ(std::vector<int32_t>(
                  {RACE_CARD.TODAY_DISTANCE, RACE_CARD.TODAY_CLASS, RACE_CARD.TODAY_PRICE}),
              std::vector<int32_t>({1760, 2, 16000}));
    EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(RACE_CARD.FILE_SLOT(2), 3), NO);

    // The imported race is never replaced: only its results are filled in.
    expect_same_but_results(without_results("races/CD_08528.02"), imported);
    read_race("races/CD_08528.02");
    EXPECT_EQ(RACE_CARD.FINISH_POSITION(RACE_CARD.FILE_SLOT(1)), 1);
    EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(RACE_CARD.FILE_SLOT(2), 2), 320);
    EXPECT_EQ(test::read_text("races/DORB.created").find("CD_08528.02"), std::string::npos);
}

TEST_F(ChartRacesTest, LaterRunsAddOnlyNewDaysAndRebuildOnlyWhatTheUserLeftAlone) {
    write_imported_race("CD_08528.02");
    ASSERT_EQ(run("--create " + DAY_3 + " " + DAY_2).status, 0);
    // Made without May 1: Angkor has one past race.
    expect_starters("CD_08535.02", {{1, "Code Runner", 0, {}}, {2, "Tail Ender", 0, {}}});
    // The user changes the May 8 race.
    read_race("CD_08528.01");
    RACE_CARD.TODAY_WEIGHT(1) = 126;
    ASSERT_TRUE(card::save_race_file("CD_08528.01"));
    const std::string changed = test::read_text("CD_08528.01");
    const std::string may_15 = test::read_text("CD_08535.01");

    // One more day: only its races are made; the others are treated as today.
    test::ToolRun r = run("--create " + DAY_1 + " " + DAY_2 + " " + DAY_3);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("race 1: CD_08521.01 created"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("race 1: CD_08535.01: 7 of 7 horses matched"), std::string::npos);
    EXPECT_NE(r.out.find("2 races made from the charts, 6 starters, 0 with"), std::string::npos);
    EXPECT_EQ(test::read_text("CD_08535.01"), may_15);
    EXPECT_EQ(test::read_text("CD_08528.01"), changed);

    // A rebuild makes again what it made and nobody changed since, now with May 1's starts.
    r = run("--rebuild " + DAY_1 + " " + DAY_2 + " " + DAY_3);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_NE(r.out.find("race 1: CD_08535.01 rebuilt: 7 horses, 6 with past races"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("race 1: CD_08528.01: 4 of 4 horses matched"), std::string::npos);
    EXPECT_NE(r.out.find("race 2: CD_08528.02: 2 of 2 horses matched"), std::string::npos);
    EXPECT_NE(r.out.find("4 races made from the charts, 15 starters, 8 with"), std::string::npos);
    expect_starters(
        "CD_08535.02",
        {{1, "Code Runner", 0, {{MAY_1, 1320, 1, 2, 25000, 118, 4, 4, 4, 9975, 7040, 60}}},
         {2, "Tail Ender", 0, {{MAY_1, 1210, 0, 1, 50000, 119, 2, 2, 2, 15, 6520, 74}}}});
    EXPECT_EQ(test::read_text("CD_08528.01"), changed);
    const std::string list = test::read_text("DORB.created");
    EXPECT_EQ(list.find("CD_08528.01"), std::string::npos) << list;
    EXPECT_NE(list.find("CD_08535.01"), std::string::npos) << list;

    // Rebuilt again from the same charts, a file comes out byte for byte the same.
    const std::string rebuilt = test::read_text("CD_08535.01");
    EXPECT_EQ(run("--rebuild " + DAY_1 + " " + DAY_2 + " " + DAY_3).status, 0);
    EXPECT_EQ(test::read_text("CD_08535.01"), rebuilt);
}

TEST_F(ChartRacesTest, AnUnreadableChartMakesNothing) {
    const MalformedCharts malformed = write_malformed_charts();
    const test::ToolRun r = run("--create " + DAY_1 + " " + malformed.files);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, malformed.errors +
                         "dorb-results: no race file written: every chart named must be read to "
                         "make race files from them\n");
    EXPECT_FALSE(fs::exists("DORB.created"));
    EXPECT_FALSE(fs::exists("CD_08521.01"));
    EXPECT_FALSE(fs::exists("CD_08521.02"));
}

// A chart race of the given conditions and one entry, entered to be claimed for $25,000.
ChartRace conditions(const std::string& xml) {
    return chart_race(xml + "<ENTRY><NAME>H</NAME><CLAIM_PRICE>25000</CLAIM_PRICE></ENTRY>");
}

TEST(ChartRaceValues, ClassPriceDistanceAndAgeAsACardImportGivesThem) {
    struct Case {
        const char* xml;
        RaceValues values;  // distance, class, price, age group, condition, time
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"<TYPE>Maiden Special Weight</TYPE><PURSE>50000</PURSE><DISTANCE>550</DISTANCE>"
         "<DIST_UNIT>F</DIST_UNIT><AGE_RESTRICTIONS>02F  </AGE_RESTRICTIONS><TRK_COND>fm"
         "</TRK_COND><WIN_TIME>65.09</WIN_TIME>",
         {1210, 1, 50000, 1, 1, 6500},
         ""},
        {"<TYPE>Maiden Claiming</TYPE><PURSE>30000</PURSE><DISTANCE>850</DISTANCE>"
         "<DIST_UNIT>F</DIST_UNIT><AGE_RESTRICTIONS>03</AGE_RESTRICTIONS><TRK_COND>GD"
         "</TRK_COND>",
         {1870, 1, 25000, 2, 0, NO},
         ""},
        {"<TYPE>Optional Claiming</TYPE><PURSE>80000</PURSE><DISTANCE>2000</DISTANCE>"
         "<DIST_UNIT>Y</DIST_UNIT><AGE_RESTRICTIONS>5U</AGE_RESTRICTIONS>",
         {1980, 2, 25000, 4, NO, NO},
         ""},
        {"<TYPE>Allowance Optional Claiming</TYPE><PURSE>80000</PURSE><DISTANCE>1609</DISTANCE>"
         "<DIST_UNIT>M</DIST_UNIT><AGE_RESTRICTIONS>2U</AGE_RESTRICTIONS>",
         {1760, 3, 80000, NO, NO, NO},
         ""},
        {"<TYPE>Starter Handicap</TYPE><PURSE>40000</PURSE>", {NO, 4, 40000, NO, NO, NO}, ""},
        {"<TYPE>Stakes</TYPE><PURSE>5000000</PURSE><RACE_TEXT>Kentucky Derby - Grade1 CHURCHILL "
         "DOWNS RACE 12</RACE_TEXT><DISTANCE>1000</DISTANCE><DIST_UNIT>F</DIST_UNIT>",
         {2200, 9, 999999, NO, NO, NO},
         "purse 5000000 held at 999999"},
        {"<TYPE>Handicap Stakes</TYPE><PURSE>200000</PURSE><SURFACE>T</SURFACE><RACE_TEXT>"
         "Breeders' Futurity CHURCHILL DOWNS RACE 3</RACE_TEXT>",
         {NO, 5, 200000, NO, NO, NO},
         ""},
        // The conditions mention a derby, the name does not.
        {"<TYPE>Stakes</TYPE><PURSE>200000</PURSE><SURFACE>T</SURFACE><RACE_TEXT>Edgewood S. "
         "CHURCHILL DOWNS RACE 3 a prep for the Derby</RACE_TEXT>",
         {NO, 7, 200000, NO, NO, NO},
         ""},
        {"<TYPE>Match Race</TYPE><PURSE>10000</PURSE><DISTANCE>3000</DISTANCE>"
         "<DIST_UNIT>Y</DIST_UNIT>",
         {NO, NO, 10000, NO, NO, NO},
         "distance 3000 yards is not a standard distance, left out; race type \"Match Race\" "
         "unknown, class left out"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> warnings;
        const RaceValues v = race_values(conditions(c.xml), &warnings);
        EXPECT_EQ(std::vector<int32_t>(
                      {v.distance, v.class_code, v.price, v.age_group, v.condition, v.time}),
                  std::vector<int32_t>({c.values.distance, c.values.class_code, c.values.price,
                                        c.values.age_group, c.values.condition, c.values.time}))
            << c.xml;
        std::string joined;
        for (const std::string& w : warnings) joined += (joined.empty() ? "" : "; ") + w;
        EXPECT_EQ(joined, c.warning) << c.xml;
    }
}

}  // namespace
}  // namespace dorb::results
