// The hand-made fixture card imported, and its race files read back value by value.

#include "import/card_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "card/race_card.h"
#include "card/race_class.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "support/scratch_directory.h"
#include "util/file_units.h"

namespace dorb::import {
namespace {

using card::MISSING;
using card::RACE_CARD;
using card::RaceClass;

constexpr const char* FIXTURE = DORB_SOURCE_DIR "/tests/import/fixture_card.DRF";
// 2025-09-25, the fixture's race day.
constexpr int32_t RACE_DAY = 9399;

int32_t class_of(RaceClass race_class) {
    return card::code_of(race_class);
}

void load(const std::string& name) {
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    int32_t result = 0;
    card::READ_FILE(result, unit, std::string_view(name));
    ASSERT_EQ(result, 0) << name;
    card::arrange_by_post_position();
}

int32_t track_id(const char* code) {
    int32_t id = 0;
    card::GET_TRACK_ID(id, code);
    return id;
}

std::string name_at(int32_t post) {
    const card::EntryName& name = RACE_CARD.ENTRY_NAME(post);
    return std::string(name.data(), name.size());
}

class FixtureCard : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(import_card(FIXTURE, {}, imported_)); }
    test::ScratchDirectory directory_;
    CardImport imported_;
};

TEST_F(FixtureCard, EveryRaceBecomesARaceFileInRaceOrder) {
    ASSERT_EQ(imported_.races.size(), 3u);
    const char* names[] = {"CD_09399.01", "CD_09399.02", "CD_09399.03"};
    const int32_t entries[] = {2, 2, 1};
    const int32_t warnings[] = {5, 1, 2};
    for (std::size_t i = 0; i < 3; ++i) {
        const ImportedRace& race = imported_.races[i];
        EXPECT_EQ(race.file_name, names[i]);
        EXPECT_EQ(race.race_number, static_cast<int32_t>(i + 1));
        EXPECT_EQ(race.entries, entries[i]);
        EXPECT_EQ(race.warnings, warnings[i]) << names[i];
        EXPECT_EQ(race.outcome, RaceFileOutcome::written);
        EXPECT_TRUE(std::filesystem::exists(names[i]));
    }
    ASSERT_EQ(imported_.warnings.size(), 8u);
    EXPECT_EQ(
        imported_.warnings[0],
        std::string(FIXTURE) + ": race 1, post 21: post position above 20, ALSO ELIGIBLE left out");
}

TEST_F(FixtureCard, TodaysRaceHeaders) {
    load("CD_09399.01");
    EXPECT_EQ(std::string(RACE_CARD.TODAY_TRACK.data(), 3), "CD ");
    EXPECT_EQ(RACE_CARD.TODAY_DATE, RACE_DAY);
    EXPECT_EQ(RACE_CARD.TODAY_DISTANCE, 1320);
    EXPECT_EQ(RACE_CARD.TODAY_CLASS, class_of(RaceClass::claiming));
    EXPECT_EQ(RACE_CARD.TODAY_PRICE, 25000);
    // Post 2 is scratched: the program keeps its place, empty and scratched.
    EXPECT_EQ(RACE_CARD.ENTRY_COUNT, 3);
    EXPECT_TRUE(RACE_CARD.is_scratched(2));

    load("CD_09399.02");  // an about distance, a futurity on inner turf
    EXPECT_EQ(RACE_CARD.TODAY_DISTANCE, 1100);
    EXPECT_EQ(RACE_CARD.TODAY_CLASS, class_of(RaceClass::futurity_turf));
    EXPECT_EQ(RACE_CARD.TODAY_PRICE, 400000);

    load("CD_09399.03");  // two miles and an unknown race type
    EXPECT_EQ(RACE_CARD.TODAY_DISTANCE, MISSING);
    EXPECT_EQ(RACE_CARD.TODAY_CLASS, MISSING);
    EXPECT_EQ(RACE_CARD.TODAY_PRICE, 50000);
}

TEST_F(FixtureCard, HorsesAndTheirRecords) {
    load("CD_09399.01");
    EXPECT_EQ(name_at(1), "Save Us Melania   ");
    // Latin-1 letters in code page 437, the bell character a blank.
    EXPECT_EQ(name_at(3),
              "El Ni\xA4o \x90"
              "clair X  ");
    // A four-year-old ridgling is a colt; 2021 and 2019 births.
    EXPECT_EQ(RACE_CARD.ENTRY_SEX(1), 2);
    EXPECT_EQ(RACE_CARD.ENTRY_AGE(1), 4);
    EXPECT_EQ(RACE_CARD.ENTRY_SEX(3), 3);
    EXPECT_EQ(RACE_CARD.ENTRY_AGE(3), 6);
    EXPECT_EQ(RACE_CARD.TODAY_WEIGHT(1), 120);
    EXPECT_EQ(RACE_CARD.TODAY_WEIGHT(3), MISSING);  // 1200 is not a weight
    const int32_t this_year[] = {5, 2, 1, 0, 45000};
    const int32_t last_year[] = {8, 1, 2, 2, 30000};
    // Horse 3 has not run this year: its first block holds last year, earnings held.
    const int32_t none[] = {0, 0, 0, 0, 0};
    const int32_t held[] = {10, 3, 2, 1, 9999999};
    const struct {
        int32_t slot;
        int32_t year;
        const int32_t* values;
    } records[] = {{1, 1, this_year}, {1, 2, last_year}, {3, 1, none}, {3, 2, held}};
    for (const auto& r : records) {
        SCOPED_TRACE(testing::Message() << "slot " << r.slot << " year " << r.year);
        EXPECT_EQ(RACE_CARD.RECORD_STARTS(r.slot, r.year), r.values[0]);
        EXPECT_EQ(RACE_CARD.RECORD_WINS(r.slot, r.year), r.values[1]);
        EXPECT_EQ(RACE_CARD.RECORD_PLACES(r.slot, r.year), r.values[2]);
        EXPECT_EQ(RACE_CARD.RECORD_SHOWS(r.slot, r.year), r.values[3]);
        EXPECT_EQ(RACE_CARD.RECORD_EARNINGS(r.slot, r.year), r.values[4]);
    }
    // Favourite twice, then not: the favourite later on does not count.
    EXPECT_EQ(RACE_CARD.FAVORITE_STREAK(1), 2);
    EXPECT_EQ(RACE_CARD.FAVORITE_STREAK(3), 0);
    // The morning line in hundredths (0.405 rounds up), the trainer and jockey in the card's one
    // form.
    const struct {
        int32_t post;
        int32_t morning_line;
        const char* trainer;
        const char* jockey;
    } people[] = {{1, 250, "Asmussen, Steven M", "Velazquez, John R"},
                  {3, 41, "O'Neill, Doug", "Gaffalione, Tyler"}};
    for (const auto& p : people) {
        SCOPED_TRACE(testing::Message() << "post " << p.post);
        EXPECT_EQ(RACE_CARD.MORNING_LINE(RACE_CARD.FILE_SLOT(p.post)), p.morning_line);
        EXPECT_EQ(RACE_CARD.TRAINER(p.post), card::PersonName(p.trainer));
        EXPECT_EQ(RACE_CARD.JOCKEY(p.post), card::PersonName(p.jockey));
    }

    load("CD_09399.02");  // a line that stops after the weight
    EXPECT_EQ(RACE_CARD.MORNING_LINE(RACE_CARD.FILE_SLOT(1)), MISSING);  // 1000 to 1: past 999.99
    EXPECT_EQ(name_at(2), "Short Line        ");
    EXPECT_EQ(RACE_CARD.TODAY_WEIGHT(2), 120);
    EXPECT_EQ(RACE_CARD.PACELINE_COUNT(2), 0);
    EXPECT_EQ(RACE_CARD.RECORD_STARTS(2, 1), 0);
}

TEST_F(FixtureCard, PastRaces) {
    load("CD_09399.01");
    ASSERT_EQ(RACE_CARD.PACELINE_COUNT(1), 4);
    ASSERT_EQ(RACE_CARD.PACELINE_COUNT(3), 2);
    struct Paceline {
        int32_t slot, k, date, track, distance, condition, class_code, price, weight;
        int32_t break_call, stretch_call, finish_call, lengths, time, speed;
    };
    const Paceline expected[] = {
        // The winner: no lengths; 1:10.93 is 1:11.0.
        {1, 1, 9375, track_id("CD "), 1320, 1, class_of(RaceClass::claiming), 25000, 120, 3, 2, 1,
         0, 7100, 85},
        // The long track name cut; an about distance; a letter for a call; a nose; the
        // $5,000,000 purse held; the vendor's figure when the speed rating is empty.
        {1, 2, 9358, track_id("SAR"), 1650, 0, class_of(RaceClass::stakes), 999999, 126, MISSING, 5,
         4, 6, 12180, 101},
        // 1,500 metres is 1,640 yards: 7 furlongs; a derby on turf; a head.
        {1, 3, 9332, track_id("KEE"), 1650, 1, class_of(RaceClass::derby_turf), 200000, 122, 2, 2,
         2, 15, 10020, 92},
        // 2,500 metres is 94 yards off 1 7/16 miles; inner turf; a neck.
        {1, 4, 9283, track_id("WO "), MISSING, 0, class_of(RaceClass::allowance), 80000, 118, 1, 1,
         2, 20, 15000, 88},
        // Maiden optional claiming takes the claiming price; 1.37 lengths is 1 1/4; 1:38.50 is a
        // tie between fifths, rounded up; a speed rating of 0 is none.
        {3, 1, 9090, track_id("FG "), 1760, 0, class_of(RaceClass::maiden), 40000, 122, 4, 3, 2,
         125, 9860, MISSING},
        // Maiden special weight takes the purse; 12.60 lengths is 12 1/2.
        {3, 2, 9040, track_id("CD "), 1870, 1, class_of(RaceClass::maiden), 120000, 120, 10, 8, 7,
         1250, 10400, 70},
    };
    for (const Paceline& p : expected) {
        SCOPED_TRACE(testing::Message() << "slot " << p.slot << " paceline " << p.k);
        EXPECT_EQ(RACE_CARD.PL_DATE(p.slot, p.k), p.date);
        EXPECT_EQ(RACE_CARD.PL_TRACK(p.slot, p.k), p.track);
        EXPECT_EQ(RACE_CARD.PL_DISTANCE(p.slot, p.k), p.distance);
        EXPECT_EQ(RACE_CARD.PL_CONDITION(p.slot, p.k), p.condition);
        EXPECT_EQ(RACE_CARD.PL_CLASS(p.slot, p.k), p.class_code);
        EXPECT_EQ(RACE_CARD.PL_PRICE(p.slot, p.k), p.price);
        EXPECT_EQ(RACE_CARD.PL_WEIGHT(p.slot, p.k), p.weight);
        EXPECT_EQ(RACE_CARD.PL_BREAK_CALL(p.slot, p.k), p.break_call);
        EXPECT_EQ(RACE_CARD.PL_STRETCH_CALL(p.slot, p.k), p.stretch_call);
        EXPECT_EQ(RACE_CARD.PL_FINISH_CALL(p.slot, p.k), p.finish_call);
        EXPECT_EQ(RACE_CARD.PL_LENGTHS(p.slot, p.k), p.lengths);
        EXPECT_EQ(RACE_CARD.PL_TIME(p.slot, p.k), p.time);
        EXPECT_EQ(RACE_CARD.PL_SPEED_INDEX(p.slot, p.k), p.speed);
    }
}

TEST_F(FixtureCard, EveryRaceTypeOfThePastRaces) {
    load("CD_09399.03");
    ASSERT_EQ(RACE_CARD.PACELINE_COUNT(1), 10);
    // Past race k: claiming price 30000 + k, purse 100000 + k.
    const struct {
        RaceClass race_class;
        int32_t price;
    } expected[] = {
        {RaceClass::maiden, 30001},      {RaceClass::claiming, 30002},
        {RaceClass::allowance, 100003},  {RaceClass::allowance, 100004},
        {RaceClass::handicap, 100005},   {RaceClass::derby, 100006},
        {RaceClass::futurity, 100007},   {RaceClass::stakes_turf, 100008},
        {RaceClass::derby_turf, 100009}, {RaceClass::stakes, 100010},
    };
    for (int32_t k = 1; k <= 10; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(RACE_CARD.PL_CLASS(1, k), class_of(expected[k - 1].race_class));
        EXPECT_EQ(RACE_CARD.PL_PRICE(1, k), expected[k - 1].price);
        EXPECT_EQ(RACE_CARD.PL_LENGTHS(1, k), 200);
    }
    EXPECT_EQ(RACE_CARD.FAVORITE_STREAK(1), 10);
}

TEST_F(FixtureCard, ARaceFileAlreadyThereIsKeptUnlessReplacing) {
    test::write_text("CD_09399.02", "the user's own\n");
    std::filesystem::remove("CD_09399.01");
    CardImport again;
    ASSERT_TRUE(import_card(FIXTURE, {}, again));
    EXPECT_EQ(again.races[1].outcome, RaceFileOutcome::kept);
    EXPECT_EQ(again.races[0].outcome, RaceFileOutcome::written);
    EXPECT_EQ(test::read_text("CD_09399.02"), "the user's own\n");
    // A race file kept is not what the warnings were about: race 3's are not given.
    EXPECT_EQ(again.races[2].outcome, RaceFileOutcome::kept);
    EXPECT_EQ(again.races[2].warnings, 0);
    for (const std::string& warning : again.warnings)
        EXPECT_EQ(warning.find("race 3"), std::string::npos) << warning;

    ASSERT_TRUE(import_card(FIXTURE, {".", true}, again));
    EXPECT_EQ(again.races[1].outcome, RaceFileOutcome::written);
    load("CD_09399.02");
}

TEST_F(FixtureCard, ReplacingKeepsTheResultsRecorded) {
    ASSERT_EQ(card::load_race_file("CD_09399.01"), 0);
    const int32_t weight = RACE_CARD.TODAY_WEIGHT(1);
    RACE_CARD.TODAY_WEIGHT(1) = weight + 1;  // card data: refreshed
    RACE_CARD.FINISH_POSITION(1) = 1;
    RACE_CARD.RESULT_AMOUNT(1, 1) = 640;
    RACE_CARD.FINAL_ODDS(1) = 220;
    RACE_CARD.RACE_RESULT_AMOUNT(2) = 2'500;
    const int32_t post = RACE_CARD.POST_POSITION(1);
    ASSERT_TRUE(card::save_race_file("CD_09399.01"));

    CardImport again;
    ASSERT_TRUE(import_card(FIXTURE, {".", true}, again));
    EXPECT_EQ(again.races[0].outcome, RaceFileOutcome::refreshed);
    EXPECT_EQ(again.races[1].outcome, RaceFileOutcome::written);
    ASSERT_EQ(card::load_race_file("CD_09399.01"), 0);
    ASSERT_EQ(RACE_CARD.POST_POSITION(1), post);
    EXPECT_EQ(RACE_CARD.TODAY_WEIGHT(1), weight);
    EXPECT_EQ(RACE_CARD.FINISH_POSITION(1), 1);
    EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(1, 1), 640);
    EXPECT_EQ(RACE_CARD.RESULT_AMOUNT(1, 2), MISSING);
    EXPECT_EQ(RACE_CARD.FINAL_ODDS(1), 220);
    EXPECT_EQ(RACE_CARD.RACE_RESULT_AMOUNT(2), 2'500);
    EXPECT_EQ(RACE_CARD.FINISH_POSITION(2), MISSING);

    // A result for a post the card does not run: the file stays as it is.
    RACE_CARD.POST_POSITION(2) = 19;
    RACE_CARD.FINISH_POSITION(2) = 2;
    ASSERT_TRUE(card::save_race_file("CD_09399.01"));
    const std::string recorded = test::read_text("CD_09399.01");
    ASSERT_TRUE(import_card(FIXTURE, {".", true}, again));
    EXPECT_EQ(again.races[0].outcome, RaceFileOutcome::kept_recorded);
    EXPECT_EQ(test::read_text("CD_09399.01"), recorded);
}

}  // namespace
}  // namespace dorb::import
