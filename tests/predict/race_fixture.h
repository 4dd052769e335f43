#pragma once
// Small races for the prediction tests, run in a fresh current directory that holds a track
// reference file: the program names the track file, the log and race files relative to it.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "card/race_card.h"
#include "card/track_file.h"
#include "support/scratch_directory.h"
#include "util/file_units.h"

namespace dorb::predict::testing {

// June 15, 1993.
inline constexpr int32_t TODAY = 34134;

using dorb::test::read_text;
using dorb::test::write_text;

struct PastRace {
    int32_t days_ago = 10;  // -1: no date
    int32_t distance = 1320;
    int32_t weight = 118;
    int32_t finish = 1;
    int32_t lengths = 0;
    int32_t time = 6680;  // the standard time for 1320 yards
    int32_t race_class = 2;
    int32_t price = 12500;
    int32_t condition = 1;
    int32_t break_call = 2;
    int32_t stretch_call = 2;
};

struct Record {
    int32_t starts = -1;
    int32_t wins = -1;
    int32_t places = -1;
    int32_t shows = -1;
    int32_t earnings = -1;
};

class RaceTest : public ::testing::Test {
  protected:
    RaceTest() {
        write_text("DORB.trk", "AQU Aqueduct\nBEL Belmont Park\n");
        card::close_track_list();
        start_race();
    }
    ~RaceTest() override { card::close_track_list(); }

  public:
    // Aqueduct, June 15 1993, race 5: six furlongs, claiming $12,500, three-year-olds up; no
    // entries yet.
    void start_race() {
        int32_t status = 0;
        card::DATA_INITIALIZATION(status);
        card::RaceCard& c = card::RACE_CARD;
        c.TODAY_TRACK = "AQU";
        c.TODAY_DATE = TODAY;
        c.RACE_NUMBER = 5;
        c.TODAY_DISTANCE = 1320;
        c.TODAY_CLASS = 2;
        c.TODAY_PRICE = 12500;
        c.AGE_GROUP = 3;
        c.ENTRY_COUNT = 0;
        c.PROGRAM_ENTRIES = 0;
    }
    // The next post position, keyed in as the screens do: slot = post position.
    int32_t add_entry(const char* name, int32_t weight = 118, Record this_year = {}) {
        card::RaceCard& c = card::RACE_CARD;
        const int32_t j = ++c.ENTRY_COUNT;
        c.PROGRAM_ENTRIES = j;
        c.set_scratched(j, false);
        c.POST_POSITION(j) = j;
        c.ENTRY_NAME(j) = name;
        c.TODAY_WEIGHT(j) = weight;
        c.ENTRY_SEX(j) = 2;
        c.ENTRY_AGE(j) = 4;
        c.PACELINE_COUNT(j) = 0;
        c.RECORD_STARTS(j, 1) = this_year.starts;
        c.RECORD_WINS(j, 1) = this_year.wins;
        c.RECORD_PLACES(j, 1) = this_year.places;
        c.RECORD_SHOWS(j, 1) = this_year.shows;
        c.RECORD_EARNINGS(j, 1) = this_year.earnings;
        return j;
    }
    // A scratched post position, as ENTRY_SCRATCHED leaves it.
    void add_scratched() {
        card::RaceCard& c = card::RACE_CARD;
        const int32_t j = ++c.ENTRY_COUNT;
        c.PROGRAM_ENTRIES = j;
        card::ENTRY_SCRATCHED(j);
    }
    // Appended after the entry's earlier races, so the first one added is the most recent.
    void add_past_race(int32_t j, const PastRace& r) {
        card::RaceCard& c = card::RACE_CARD;
        const int32_t k = ++c.PACELINE_COUNT(j);
        c.PL_DATE(j, k) = r.days_ago == -1 ? -1 : TODAY - r.days_ago;
        c.PL_TRACK(j, k) = 4280661;  // AQU
        c.PL_DISTANCE(j, k) = r.distance;
        c.PL_CONDITION(j, k) = r.condition;
        c.PL_CLASS(j, k) = r.race_class;
        c.PL_PRICE(j, k) = r.price;
        c.PL_WEIGHT(j, k) = r.weight;
        c.PL_BREAK_CALL(j, k) = r.break_call;
        c.PL_STRETCH_CALL(j, k) = r.stretch_call;
        c.PL_FINISH_CALL(j, k) = r.finish;
        c.PL_LENGTHS(j, k) = r.lengths;
        c.PL_TIME(j, k) = r.time;
        c.PL_SPEED_INDEX(j, k) = -1;
    }

  private:
    dorb::test::ScratchDirectory directory_;
};

}  // namespace dorb::predict::testing
