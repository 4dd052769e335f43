// The prediction of a whole race: its log section, the scores it leaves in the card, and the
// order of entries that cannot be told apart.

#include "predict/prediction.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "card/bookkeeping.h"
#include "card/race_card.h"
#include "predict/log_section.h"
#include "predict/past_races.h"
#include "race_fixture.h"
#include "sample_race.h"
#include "util/code_page.h"
#include "util/dates.h"
#include "util/file_units.h"
#include "util/program_identity.h"
#include "util/text_utils.h"

namespace dorb::predict {
namespace {

using testing::RaceTest;

class PredictionTest : public RaceTest {
  protected:
    // The race's log section as written to a file.
    std::string logged_section() {
        predict_race(card::RACE_CARD, prediction_);
        int32_t unit = 0;
        util::NEXT_AVAILABLE_UNIT(unit);
        EXPECT_EQ(util::open_file(unit, "section.txt", util::FileMode::truncate_create),
                  util::IoStatus::ok);
        EXPECT_EQ(write_log_section(unit, prediction_), util::IoStatus::ok);
        EXPECT_EQ(util::close_file(unit), util::IoStatus::ok);
        return testing::read_text("section.txt");
    }
    std::string listed(int32_t i) const {
        const Line& line = prediction_.listing[static_cast<std::size_t>(i)];
        return std::string(line.view());
    }

    Prediction prediction_;
};

TEST_F(PredictionTest, LogsTheSectionOfTheRace) {
    testing::build_sample_race(*this);
    const std::string section = logged_section();

    int32_t year = 0, day = 0, month = 0;
    util::Text<9> today;
    util::SYSDATE(year, day, month, today);
    std::string title = " " + std::string(util::PROGRAM_BANNER);
    title.resize(70, ' ');
    title += std::string(today.view()) + "\n";
    EXPECT_EQ(section,
              title + testing::rule_record() + std::string(testing::SAMPLE_SECTION_AFTER_RULE));
}

TEST_F(PredictionTest, StoresRoundedScoresAndPutsTheScratchedLast) {
    testing::build_sample_race(*this);
    predict_race(card::RACE_CARD, prediction_);
    card::record_scores(prediction_.scores);
    const card::RaceCard& c = card::RACE_CARD;
    EXPECT_EQ(c.ENTRY_COUNT, 5);
    struct Slot {
        int32_t post;
        bool scratched;
        int32_t score;
    };
    const Slot expected[] = {
        {1, false, 412}, {2, false, 364}, {4, false, -999999}, {5, false, 287}, {3, true, -1}};
    for (int32_t j = 1; j <= 5; ++j) {
        const Slot& e = expected[j - 1];
        EXPECT_EQ(card::RACE_CARD.POST_POSITION(j), e.post) << "slot " << j;
        EXPECT_EQ(card::RACE_CARD.is_scratched(j), e.scratched) << "slot " << j;
        if (!e.scratched) {
            EXPECT_EQ(card::RACE_CARD.PREDICTION_SCORE(j), e.score) << "slot " << j;
        }
    }
}

// The listing, scratched lines included, is the card as it is once the scores are recorded:
// the ranked running entries, then each scratched slot of the recorded card in slot order.
TEST_F(PredictionTest, ListsTheScratchedAsTheRecordedCardHoldsThem) {
    struct Layout {
        const char* name;
        const char* slots;  // r running, s scratched, in slot order
        int32_t program_entries;
        int32_t post_of_slot_2;  // 0: the slot number
    } const layouts[] = {
        {"none scratched", "rrr", 3, 0},
        {"none scratched, a longer program", "rrr", 6, 0},
        {"scratched in the middle", "rsrsr", 5, 0},
        {"scratched first and last", "srrs", 4, 0},
        {"two entries on one post", "rrs", 3, 1},
        {"a post outside the program", "rrr", 3, 25},
        {"every entry scratched", "ss", 2, 0},
    };
    for (const Layout& layout : layouts) {
        SCOPED_TRACE(layout.name);
        start_race();
        for (const char* slot = layout.slots; *slot != '\0'; ++slot) {
            if (*slot == 's') {
                add_scratched();
                continue;
            }
            const int32_t j = add_entry("Runner", 118, {4, 1, 1, 1, 20000});
            add_past_race(j, {.days_ago = 10 + j});
        }
        card::RACE_CARD.PROGRAM_ENTRIES = layout.program_entries;
        if (layout.post_of_slot_2 != 0) card::RACE_CARD.POST_POSITION(2) = layout.post_of_slot_2;
        const card::RaceCard before = card::RACE_CARD;
        predict_race(card::RACE_CARD, prediction_);
        EXPECT_EQ(std::memcmp(&before, &card::RACE_CARD, sizeof before), 0) << "card only read";

        card::RaceCard recorded = card::RACE_CARD;
        card::record_scores(prediction_.scores, recorded);
        std::vector<std::string> want;
        for (int32_t j = 1; j <= recorded.ENTRY_COUNT; ++j) {
            if (!recorded.is_scratched(j)) continue;
            Line line;
            scratched_line(line, recorded.POST_POSITION(j));
            want.emplace_back(line.view());
        }
        ASSERT_EQ(prediction_.listing_count, prediction_.ranked_count + std::ssize(want));
        for (std::size_t i = 0; i < want.size(); ++i)
            EXPECT_EQ(listed(prediction_.ranked_count + static_cast<int32_t>(i)), want[i]) << i;
    }
}

TEST_F(PredictionTest, EqualValuesFlagNothing) {
    // Every column without a range: no class, on-board or speed marks.
    for (const char* name : {"Able", "Baker", "Charlie"}) {
        const int32_t j = add_entry(name, 118, {4, 1, 1, 1, 20000});
        add_past_race(j, {.days_ago = 14});
    }
    predict_race(card::RACE_CARD, prediction_);
    ASSERT_EQ(prediction_.listing_count, 3);
    for (int32_t i = 0; i < 3; ++i) {
        const std::string line = listed(i);
        for (std::size_t column : {37, 55, 65}) EXPECT_EQ(line[column - 1], ' ') << line;
    }
}

TEST_F(PredictionTest, FirstTimeStarterCountsInTheRanges) {
    // On-board 66.7 and 57.1; the newcomer's 0 lowers the minimum and so the flag threshold
    // from 64.3 to 50, although its own values are not listed.
    for (const bool newcomer : {false, true}) {
        SCOPED_TRACE(newcomer ? "with a newcomer" : "without");
        start_race();
        add_entry("Bold", 118, {3, 1, 1, 0, 15000});
        add_entry("Steady", 118, {7, 2, 2, 0, 15000});
        if (newcomer) add_entry("Newcomer", 118, {0, -1, -1, -1, -1});
        predict_race(card::RACE_CARD, prediction_);
        ASSERT_EQ(listed(1).substr(0, 14), "    2.  Steady");
        EXPECT_EQ(listed(1).substr(49, 6), newcomer ? "( 57)!" : "( 57) ");
    }
}

TEST_F(PredictionTest, EqualScoresKeepEntryOrder) {
    // First-time starters all score -999999 and come last, in entry order.
    add_entry("Newcomer One", 118, {0, 0, 0, 0, 0});
    add_entry("Newcomer Two", 118, {0, 0, 0, 0, 0});
    const int32_t veteran = add_entry("Veteran", 118, {4, 1, 1, 1, 20000});
    add_past_race(veteran, {.days_ago = 14});
    add_entry("Newcomer Three", 118, {0, 0, 0, 0, 0});
    predict_race(card::RACE_CARD, prediction_);
    ASSERT_EQ(prediction_.listing_count, 4);
    const char* expected[] = {"    3.  Veteran ", "    1.  Newcomer One ", "    2.  Newcomer Two ",
                              "    4.  Newcomer Three "};
    for (int32_t i = 0; i < 4; ++i)
        EXPECT_EQ(listed(i).substr(0, std::string(expected[i]).size()), expected[i]);
}

TEST_F(PredictionTest, PastRacesRunByDayCountWithTheUndatedOnesInCardOrder) {
    // Told apart by their distance, 1 to 5 yards longer than today's in card order. Raced far
    // ahead of today is a large negative count, far before today one beyond the undated 999999.
    const int32_t j = add_entry("Wanderer", 118, {4, 1, 1, 1, 20000});
    const int32_t days_ago[] = {-1, 2000000, 5, -1100000, -1};
    for (int32_t k = 1; k <= 5; ++k)
        add_past_race(j, {.days_ago = days_ago[k - 1], .distance = 1320 + k});
    predict_race(card::RACE_CARD, prediction_);
    ASSERT_EQ(prediction_.past_race_count, 6);
    const char* distances[] = {"   -4", "   -3", "   -1", "   -5", "   -2"};
    for (int32_t n = 1; n <= 5; ++n) {
        const Line& line = prediction_.past_races[static_cast<std::size_t>(n)];
        EXPECT_EQ(std::string(line.view().substr(48, 5)), distances[n - 1]) << "line " << n;
    }
}

// The log takes each past-race line up to its last non-blank character without searching for it.
TEST_F(PredictionTest, EachPastRaceLineIsLoggedUpToItsLastNonBlank) {
    const int32_t first = add_entry("A Name Eighteen Ch", 118, {4, 1, 1, 1, 20000});
    const int32_t second = add_entry("B", 122, {0, 0, 0, 0, 0});
    add_past_race(first, {.days_ago = 12});
    add_past_race(first, {.days_ago = -1});
    add_past_race(second, {.days_ago = 40, .distance = 99999});
    card::RACE_CARD.PL_WEIGHT(second, 1) = -1;
    card::RACE_CARD.PL_TIME(second, 1) = -1;
    predict_race(card::RACE_CARD, prediction_);
    ASSERT_EQ(prediction_.past_race_count, 5);
    for (int32_t n = 0; n < prediction_.past_race_count; ++n) {
        const Line& line = prediction_.past_races[static_cast<std::size_t>(n)];
        EXPECT_EQ(logged_past_race(line).view(),
                  line.sub(1, static_cast<std::size_t>(util::STRLEN(line))).view())
            << "line " << n;
    }
}

// The log translates only the names of the listing's and the past-race table's lines, the rest
// being plain ASCII: each record is the translation of the whole line up to its last non-blank.
TEST_F(PredictionTest, TheLoggedLinesAreTheTranslationOfTheWholeLines) {
    const int32_t first = add_entry("\x82l\xE9gance \x1b[2J Full", 118, {4, 1, 1, 1, 20000});
    const int32_t second = add_entry("\xDB", 122, {0, 0, 0, 0, 0});
    const int32_t third = add_entry("Scratched Here", 120);
    add_past_race(first, {.days_ago = 12});
    add_past_race(first, {.days_ago = -1});
    add_past_race(second, {.days_ago = 40, .distance = 99999});
    add_past_race(third, {.days_ago = 9});
    card::RACE_CARD.set_scratched(third, true);
    const std::string section = logged_section();
    const auto translated = [](util::TextView text) {
        std::string out(util::UTF8_MAX_PER_CHARACTER * text.size(), ' ');
        out.resize(util::cp437_to_utf8(text, {out.data(), out.size()}).size());
        return out + "\n";
    };
    std::string listing;
    for (int32_t i = 0; i < prediction_.listing_count; ++i) {
        const Line& line = prediction_.listing[static_cast<std::size_t>(i)];
        listing += translated(line.sub(1, static_cast<std::size_t>(util::STRLEN(line))));
    }
    std::string past_races;
    for (int32_t n = 0; n < prediction_.past_race_count; ++n) {
        const Line& line = prediction_.past_races[static_cast<std::size_t>(n)];
        past_races += translated(line.sub(1, static_cast<std::size_t>(util::STRLEN(line))));
    }
    EXPECT_EQ(prediction_.listing_count, 3);
    EXPECT_EQ(prediction_.past_race_count, 5);
    EXPECT_NE(section.find(listing), std::string::npos) << section;
    EXPECT_NE(section.find(past_races), std::string::npos) << section;
    EXPECT_EQ(section.find('\x1b'), std::string::npos);
}

}  // namespace
}  // namespace dorb::predict
