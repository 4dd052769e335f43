/*
 * Checks the heading text that RACE_IDENTIFICATION and RACE_DESCRIPTION compose, along with the
 * positions the first of them reports. Tests that need a track name share a fixture, which writes
 * a one-track list into a scratch directory and encodes one date. Each output text starts out
 * holding "garbage", so a composer that left old characters behind would fail the comparison. The
 * last test rebuilds the identification piece by piece with STRCAT and compares the two at a range
 * of widths.
 */
#include "card/race_heading.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "card/race_card.h"
#include "card/track_file.h"
#include "support/scratch_directory.h"
#include "util/dates.h"
#include "util/text_utils.h"

namespace dorb::card {
namespace {

using dorb::test::ScratchDirectory;

std::string trimmed(util::TextView text) {
    std::string s(text.view());
    // For an all-blank string the search returns npos, and npos + 1 wraps to 0, so everything is
    // erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

class RaceIdentification : public ::testing::Test {
  protected:
    void SetUp() override {
        ::unsetenv("TEMP");
        close_track_list();
        dorb::test::write_text("DORB.trk", "RIV Riverside\n");
        int32_t year = 93, month = 7, day = 4;
        util::DATEED(july_4_1993, year, month, day, util::DATEED_ENCODE);
    }
    // Runs before the fixture's members are destroyed, so the list is closed while the scratch
    // directory object still exists.
    void TearDown() override { close_track_list(); }

    ScratchDirectory directory;
    int32_t july_4_1993 = 0;
};

TEST_F(RaceIdentification, ComposesTrackDateAndRaceWithTheirEnds) {
    struct Case {
        const char* track;
        int32_t race;
        bool dated;
        const char* text;
        int32_t name_end, date_end, race_start;
    };
    // Positions count from 1. "Riverside:" ends at 10, the nine characters of "  7/04/93" end at
    // 19, and "Race" starts four further on at 23. Without a date, date_end stays equal to
    // name_end.
    const Case cases[] = {
        {"riv", 5, true, "Riverside:  7/04/93 - Race  5", 10, 19, 23},
        {"RIV", -1, true, "Riverside:  7/04/93", 10, 19, 23},
        {"RIV", 12, false, "Riverside: - Race 12", 10, 10, 14},
        {"ZZZ", 1, true, "?? <Unknown Track> ??:  7/04/93 - Race  1", 22, 31, 35},
    };
    for (const Case& c : cases) {
        util::Text<80> text("garbage");
        int32_t race_start = 0, date_end = 0, name_end = 0;
        const TrackCode code(c.track);
        RACE_IDENTIFICATION(race_start, date_end, name_end, text, c.race,
                            c.dated ? july_4_1993 : -1, code);
        EXPECT_EQ(trimmed(text), c.text);
        EXPECT_EQ(name_end, c.name_end) << c.text;
        EXPECT_EQ(date_end, c.date_end) << c.text;
        EXPECT_EQ(race_start, c.race_start) << c.text;
        // With race -1 the text stops at the date, yet race_start is still date_end + 4, so there
        // is no 'R' to look for.
        if (c.race > 0) {
            EXPECT_EQ(text[static_cast<std::size_t>(race_start - 1)], 'R');
        }
    }
}

TEST(RaceDescription, JoinsDistanceClassAndPriceWithSeparators) {
    struct Case {
        int32_t price, class_code, distance;
        const char* text;
    };
    // Distances are in yards, 220 to the furlong: 1980 is nine furlongs, written 1 1/8. A price or
    // distance of -1 drops out together with its separator, while price 0 is written as $0. Commas
    // begin at 10,000.
    const Case cases[] = {
        {12500, 2, 1320, "6 f. - Clm $12,500"},
        {-1, 2, 1320, "6 f. - Clm"},
        {9999, 3, 1980, "1 1/8 - Alw $9999"},
        {10000, 3, 1980, "1 1/8 - Alw $10,000"},
        {999999, 7, 2640, "1 1/2 - StkT $999,999"},
        {1234567, 10, 1760, "1 mile - Stk $1,234,567"},
        {0, 1, 660, "3 f. - Mdn $0"},
        {5000, 2, -1, "Clm $5000"},
    };
    for (const Case& c : cases) {
        util::Text<60> text("garbage");
        RACE_DESCRIPTION(text, c.price, c.class_code, c.distance);
        EXPECT_EQ(trimmed(text), c.text);
    }
}

// In a text too narrow for it the identification is what joining its pieces one after another
// with STRCAT makes: each piece put after the last non-blank of what is left, the rest cut.
TEST_F(RaceIdentification, ANarrowTextHoldsWhatJoiningThePiecesMakes) {
    util::Text<11> date_piece;
    // Starting at position 2 keeps a blank in front, which separates the date from the colon.
    LABEL_DATE(date_piece.sub(2, date_piece.size()), july_4_1993);
    // The whole text takes 41 characters, so these widths cut inside every piece and also leave
    // room to spare.
    for (std::size_t width = 1; width <= 45; ++width) {
        util::Text<80> text("garbage");
        const util::TextRef narrow = text.sub(1, width);
        int32_t race_start = 0, date_end = 0, name_end = 0;
        RACE_IDENTIFICATION(race_start, date_end, name_end, narrow, 7, july_4_1993,
                            TrackCode("ZZZ"));
        util::Text<80> joined("garbage");
        const util::TextRef expected = joined.sub(1, width);
        expected.assign("?? <Unknown Track> ??");
        util::STRCAT(expected, ":", expected);
        const int32_t expected_name_end = util::STRLEN(expected);
        util::STRCAT(expected, date_piece, expected);
        const int32_t expected_date_end = util::STRLEN(expected);
        util::STRCAT(expected, " - Race  7", expected);
        // Compares all 80 characters, so what lies beyond the narrow part must be untouched as
        // well.
        EXPECT_EQ(text.view(), joined.view()) << width;
        EXPECT_EQ(name_end, expected_name_end) << width;
        EXPECT_EQ(date_end, expected_date_end) << width;
        EXPECT_EQ(race_start, expected_date_end + 4) << width;
    }
}

}  // namespace
}  // namespace dorb::card
