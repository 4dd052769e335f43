#include "card/bookkeeping.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "card/race_card.h"
#include "card/race_file.h"

namespace dorb::card {
namespace {

// Dates are day counts, so a race d days ago is simply TODAY - d and the tests do not depend on
// the clock.
constexpr int32_t TODAY = 34134;  // June 15, 1993

// A race of `entries` running entries, post position = slot, each marked by its weight.
void start_race(int32_t entries) {
    int32_t status = 0;
    DATA_INITIALIZATION(status);
    RACE_CARD.TODAY_DATE = TODAY;
    RACE_CARD.ENTRY_COUNT = entries;
    for (int32_t i = 1; i <= entries; ++i) {
        // An initialized card has its entries scratched, so each slot used must be marked as
        // running.
        RACE_CARD.set_scratched(i, false);
        RACE_CARD.POST_POSITION(i) = i;
        RACE_CARD.TODAY_WEIGHT(i) = 110 + i;
        RACE_CARD.PACELINE_COUNT(i) = 0;
    }
}

// Whatever a race left, a fresh card is every slot as ENTRY_SCRATCHED leaves it.
TEST(EmptyCard, EverySlotIsLeftAsAScratchedSlotWithNothingGiven) {
    for (int32_t slot = 1; slot <= ENTRY_SLOTS; ++slot)
        for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c) RACE_CARD.cell(slot, c) = 7 * slot + c;
    RACE_CARD.ENTRY_NAME(20) = "Last Horse";
    RACE_CARD.JOCKEY(1) = "Rider, A";
    RACE_CARD.RACE_RESULT_AMOUNT(3) = 420;
    RACE_CARD.ENTRY_COUNT = 20;
    int32_t status = 5;
    DATA_INITIALIZATION(status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(RACE_CARD.ENTRY_COUNT, MISSING);
    EXPECT_EQ(RACE_CARD.RACE_RESULT_AMOUNT(3), MISSING);
    EXPECT_EQ(RACE_CARD.ENTRY_NAME(20), "");
    EXPECT_EQ(RACE_CARD.JOCKEY(1), "");
    const RaceCard fresh = RACE_CARD;
    for (int32_t slot = 1; slot <= ENTRY_SLOTS; ++slot) {
        for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c) RACE_CARD.cell(slot, c) = 7 * slot + c;
        ENTRY_SCRATCHED(slot);
    }
    for (int32_t slot = 1; slot <= ENTRY_SLOTS; ++slot)
        for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c)
            ASSERT_EQ(fresh.cell(slot, c), RACE_CARD.cell(slot, c)) << slot << " " << c;
}

TEST(Experienced, NeedsAPastRaceOrAStart) {
    // Starts of 0 and of -1 both count as none, while a single paceline is enough even when no
    // starts are given.
    struct Case {
        int32_t pacelines, starts_this_year, starts_last_year;
        bool experienced;
    } const cases[] = {
        {0, -1, -1, false}, {0, 0, 0, false}, {0, -1, 0, false}, {1, -1, -1, true},
        {0, 2, -1, true},   {0, -1, 1, true}, {0, 0, 3, true},
    };
    for (const Case& c : cases) {
        start_race(1);
        RACE_CARD.PACELINE_COUNT(1) = c.pacelines;
        RACE_CARD.RECORD_STARTS(1, 1) = c.starts_this_year;
        RACE_CARD.RECORD_STARTS(1, 2) = c.starts_last_year;
        // Begins as the opposite of the expected answer, so a call that wrote nothing would fail.
        bool experienced = !c.experienced;
        EXPERIENCED(1, experienced);
        EXPECT_EQ(experienced, c.experienced)
            << c.pacelines << " " << c.starts_this_year << " " << c.starts_last_year;
    }
}

TEST(Scratches, DeleteCompactsRunningEntriesAndRestoreAppendsScratchedPosts) {
    start_race(5);
    RACE_CARD.set_scratched(2, true);

    // Posts 3, 4 and 5 move down to slots 2, 3 and 4. The count drops to 4 while PROGRAM_ENTRIES
    // remembers 5.
    DELETE_SCRATCHES();
    EXPECT_EQ(RACE_CARD.ENTRY_COUNT, 4);
    EXPECT_EQ(RACE_CARD.PROGRAM_ENTRIES, 5);
    const int32_t running[] = {1, 3, 4, 5};
    for (int32_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(RACE_CARD.POST_POSITION(i), running[i - 1]);
        EXPECT_EQ(RACE_CARD.TODAY_WEIGHT(i), 110 + running[i - 1]) << "whole entry moved";
        EXPECT_FALSE(RACE_CARD.is_scratched(i));
    }

    // Post 2 has no running entry, so it comes back in slot 5, after the running ones and not in
    // its old place.
    RESTORE_SCRATCHES();
    EXPECT_EQ(RACE_CARD.ENTRY_COUNT, 5);
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(RACE_CARD.POST_POSITION(i), running[i - 1]);
    EXPECT_EQ(RACE_CARD.POST_POSITION(5), 2);
    EXPECT_TRUE(RACE_CARD.is_scratched(5));
    // The slots past the program take the remaining post numbers, so every slot still names a
    // valid post.
    for (int32_t i = 6; i <= ENTRY_SLOTS; ++i) {
        EXPECT_EQ(RACE_CARD.POST_POSITION(i), i);
        EXPECT_TRUE(RACE_CARD.is_scratched(i));
    }
    // Only the running entries have a slot in the map.
    for (int32_t i = 1; i <= 4; ++i) EXPECT_EQ(RACE_CARD.FILE_SLOT(RACE_CARD.POST_POSITION(i)), i);
    // The map is indexed by post, not by slot: post 2 sits in slot 5 again but is scratched, so it
    // maps to -1.
    EXPECT_EQ(RACE_CARD.FILE_SLOT(2), -1);
    EXPECT_EQ(RACE_CARD.FILE_SLOT(6), -1);
}

TEST(Scratches, ACompactedCopyHoldsWhatDeletingFromTheCardLeaves) {
    start_race(6);
    RACE_CARD.set_scratched(1, true);
    RACE_CARD.set_scratched(4, true);
    RACE_CARD.PROGRAM_ENTRIES = 8;
    RACE_CARD.TODAY_TRACK = "BEL";
    RACE_CARD.RACE_NUMBER = 7;
    RACE_CARD.ENTRY_NAME(3) = "Third";
    for (int32_t i = 1; i <= 6; ++i)
        for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c)
            if (c != schema::column_of(FieldId::SCRATCHED)) RACE_CARD.cell(i, c) = 1000 * i + c;
    RaceCard deleted = RACE_CARD;
    DELETE_SCRATCHES(deleted);
    RaceCard copy;
    copy.entries.fill(-5);  // what an earlier race left
    copy_running_entries(RACE_CARD, copy);

    EXPECT_EQ(copy.ENTRY_COUNT, 4);
    EXPECT_EQ(copy.PROGRAM_ENTRIES, deleted.PROGRAM_ENTRIES);
    EXPECT_EQ(copy.TODAY_TRACK, deleted.TODAY_TRACK);
    EXPECT_EQ(copy.TODAY_DATE, deleted.TODAY_DATE);
    EXPECT_EQ(copy.RACE_NUMBER, deleted.RACE_NUMBER);
    EXPECT_EQ(copy.ENTRY_NAME(3), deleted.ENTRY_NAME(3));
    for (int32_t i = 1; i <= 4; ++i)
        for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c)
            EXPECT_EQ(copy.cell(i, c), deleted.cell(i, c)) << i << " " << c;
    EXPECT_EQ(copy.TODAY_WEIGHT(1), 1000 * 2 + schema::column_of(FieldId::TODAY_WEIGHT));
    EXPECT_EQ(copy.cell(5, 1), -5) << "slots after the running entries are left";
}

// The card as READ_FILE leaves it: the file's running entries in file order, those scratched on
// the field screen after them, then the posts the file does not have, scratched. Each entry's
// cells tell its post and column.
void lay_out_as_read(const std::vector<int32_t>& posts, const std::vector<int32_t>& field_screen,
                     int32_t program_entries) {
    start_race(0);
    RACE_CARD.TODAY_TRACK = "SAR";
    RACE_CARD.RACE_NUMBER = 3;
    RACE_CARD.ENTRY_COUNT = static_cast<int32_t>(posts.size());
    RACE_CARD.PROGRAM_ENTRIES = program_entries;
    if (!field_screen.empty()) RACE_CARD.FIELD_SCREEN_POST = field_screen.front();
    std::vector<int32_t> in_file = posts;
    in_file.insert(in_file.end(), field_screen.begin(), field_screen.end());
    for (std::size_t n = 0; n < in_file.size(); ++n) {
        const auto slot = static_cast<int32_t>(n + 1);
        const int32_t post = in_file[n];
        for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c) RACE_CARD.cell(slot, c) = 1000 * post + c;
        RACE_CARD.POST_POSITION(slot) = post;
        RACE_CARD.set_scratched(slot, n >= posts.size());
        RACE_CARD.ENTRY_NAME(post) = "Horse";
        RACE_CARD.ENTRY_NAME(post)[6] = static_cast<char>('A' + post);
        RACE_CARD.PROGRAM_ENTRIES = std::max(RACE_CARD.PROGRAM_ENTRIES, post);
    }
    for (int32_t p = 1; p <= ENTRY_SLOTS; ++p) RACE_CARD.FILE_SLOT(p) = MISSING;
    for (std::size_t n = 0; n < in_file.size(); ++n)
        RACE_CARD.FILE_SLOT(in_file[n]) = static_cast<int32_t>(n + 1);
    auto slot = static_cast<int32_t>(in_file.size());
    for (int32_t p = 1; p <= ENTRY_SLOTS; ++p) {
        if (std::find(in_file.begin(), in_file.end(), p) != in_file.end()) continue;
        ++slot;
        for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c) RACE_CARD.cell(slot, c) = MISSING;
        RACE_CARD.POST_POSITION(slot) = p;
        RACE_CARD.set_scratched(slot, true);
    }
}

// The running entries as a prediction rates them, compacted where the card has scratched ones.
RaceCard running_entries(const RaceCard& card) {
    RaceCard running = card;
    copy_running_entries(card, running);
    return running;
}

// The card a prediction reads straight from the card as read, whether the file lists its horses
// in post order or not, gives it the running entries it finds on the card arranged by post
// position.
TEST(Scratches, TheRaceToPredictIsTheArrangedCardsRunningEntries) {
    struct Case {
        std::vector<int32_t> posts;
        std::vector<int32_t> field_screen;
        int32_t program_entries;
    };
    const Case cases[] = {
        {{1, 2, 3}, {}, 3},     // in place: nothing moves
        {{1, 2, 3}, {}, 5},     // in place, the last two posts scratched
        {{2, 5, 9}, {}, 9},     // in post order, posts missing between them
        {{3, 1, 2}, {}, 3},     // out of order, none scratched
        {{9, 2, 5}, {}, 0},     // out of order, posts missing between them
        {{7, 1, 4, 3}, {}, 8},  // out of order and posts missing
        {{20, 1, 19}, {}, 20},  // the last slots
        {{4, 2}, {1}, 4},       // a horse scratched on the field screen
        {{2, 4}, {1}, 4},       // the same in post order
        {{}, {}, 0},            // no entries
    };
    for (const Case& c : cases) {
        lay_out_as_read(c.posts, c.field_screen, c.program_entries);
        const RaceCard read = RACE_CARD;
        arrange_by_post_position();
        const RaceCard expected = running_entries(RACE_CARD);
        RACE_CARD = read;
        RaceCard spare;
        spare.entries.fill(-5);  // what an earlier race left
        const RaceCard got = running_entries(race_to_predict(spare));

        const std::string label = ::testing::PrintToString(c.posts);
        ASSERT_EQ(got.ENTRY_COUNT, expected.ENTRY_COUNT) << label;
        EXPECT_EQ(got.PROGRAM_ENTRIES, expected.PROGRAM_ENTRIES) << label;
        EXPECT_EQ(got.FIELD_SCREEN_POST, expected.FIELD_SCREEN_POST) << label;
        EXPECT_EQ(got.TODAY_TRACK, expected.TODAY_TRACK) << label;
        EXPECT_EQ(got.RACE_NUMBER, expected.RACE_NUMBER) << label;
        EXPECT_EQ(got.entry_names, expected.entry_names) << label;
        for (int32_t i = 1; i <= got.ENTRY_COUNT; ++i) {
            EXPECT_FALSE(got.is_scratched(i)) << label;
            for (int32_t col = 1; col <= ENTRY_COLUMNS; ++col) {
                if (col == schema::column_of(FieldId::FILE_SLOT)) continue;  // keyed by post
                ASSERT_EQ(got.cell(i, col), expected.cell(i, col))
                    << label << " " << i << " " << col;
            }
        }
    }
}

TEST(Scratches, CountCoversTheHighestPostOfTheProgram) {
    // Program of 6 with posts 5 and 6 scratched and the count keyed as 4.
    start_race(6);
    RACE_CARD.PROGRAM_ENTRIES = 6;
    RACE_CARD.ENTRY_COUNT = 4;
    DELETE_SCRATCHES();
    EXPECT_EQ(RACE_CARD.ENTRY_COUNT, 4);
    RESTORE_SCRATCHES();
    // The count comes back from PROGRAM_ENTRIES; taken from the 4 running entries alone, posts 5
    // and 6 would be lost.
    EXPECT_EQ(RACE_CARD.ENTRY_COUNT, 6);
    EXPECT_EQ(RACE_CARD.POST_POSITION(5), 5);
    EXPECT_TRUE(RACE_CARD.is_scratched(5));
}

TEST(Scratches, PostPositionsOutsideTheProgramAreIgnored) {
    start_race(3);
    // Used as subscripts, 25 and -1 would fall outside the map. Their entries still count, but
    // posts 2 and 3 are left without a slot.
    RACE_CARD.POST_POSITION(2) = 25;
    RACE_CARD.POST_POSITION(3) = -1;
    DELETE_SCRATCHES();
    RESTORE_SCRATCHES();
    EXPECT_EQ(RACE_CARD.ENTRY_COUNT, 3);
    EXPECT_EQ(RACE_CARD.FILE_SLOT(1), 1);
    EXPECT_EQ(RACE_CARD.FILE_SLOT(2), -1);
}

struct IsolateCase {
    const char* name;
    std::initializer_list<int32_t> days_ago;  // -1: date not given
    int32_t max_days, max_layoff, max_gap, max_first_gap;
    int32_t previous_cycle, current_cycle;
};

TEST(IsolateRaces, SplitsPastRacesIntoFormCycles) {
    const IsolateCase cases[] = {
        {"run then a layoff", {10, 30, 50, 200}, 9999, 9999, 45, 45, 1, 3},
        {"latest race too old starts the previous cycle", {60, 80, 100}, 9999, 9999, 45, 45, 3, 0},
        {"old run ends at a layoff", {60, 80, 200, 220}, 9999, 9999, 45, 45, 2, 0},
        {"previous cycle ends at a second layoff",
         {10, 30, 100, 120, 300},
         9999,
         9999,
         45,
         45,
         2,
         2},
        {"gap beyond the longest layoff ends all", {10, 30, 300}, 9999, 100, 45, 45, 0, 2},
        {"undated race is skipped, the gap spans it", {10, -1, 40, 90}, 9999, 9999, 45, 45, 1, 3},
        {"races older than max days are skipped", {10, 30, 70}, 60, 9999, 45, 45, 0, 2},
        {"no races", {}, 9999, 9999, 45, 45, 0, 0},
        {"one race in range", {20}, 9999, 9999, 45, 45, 0, 1},
        {"activity example: gaps 20 and 40", {10, 30, 70}, 9999, 9999, 45, 45, 0, 3},
    };
    for (const IsolateCase& c : cases) {
        SCOPED_TRACE(c.name);
        start_race(1);
        int32_t k = 0;
        for (int32_t d : c.days_ago) RACE_CARD.PL_DATE(1, ++k) = d == -1 ? -1 : TODAY - d;
        RACE_CARD.PACELINE_COUNT(1) = k;
        int32_t previous = -7;
        int32_t current = -7;
        ISOLATE_RACES(previous, current, c.max_days, c.max_layoff, c.max_gap, c.max_first_gap, 1);
        EXPECT_EQ(previous, c.previous_cycle);
        EXPECT_EQ(current, c.current_cycle);
        EXPECT_EQ(races_in_current_cycle(c.max_days, c.max_gap, c.max_first_gap, 1, RACE_CARD),
                  c.current_cycle);
    }
}

TEST(IsolateRaces, TodayNotGivenLeavesBothCyclesEmpty) {
    start_race(1);
    RACE_CARD.PL_DATE(1, 1) = TODAY - 5;
    RACE_CARD.PACELINE_COUNT(1) = 1;
    RACE_CARD.TODAY_DATE = -1;
    int32_t previous = -7;
    int32_t current = -7;
    ISOLATE_RACES(previous, current, 9999, 9999, 45, 45, 1);
    EXPECT_EQ(previous, 0);
    EXPECT_EQ(current, 0);
    EXPECT_EQ(races_in_current_cycle(9999, 45, 45, 1, RACE_CARD), 0);
}

// The current cycle alone, as the ratings ask for it, is the full scan's for their limits and
// for past races in any order, undated or dated after today (the next century's).
TEST(IsolateRaces, CurrentCycleAloneIsTheFullScans) {
    const std::initializer_list<int32_t> histories[] = {
        {},
        {-1, -1},
        {-1, 10, 20, 200},
        {10, 30, 50, 200, 220},
        {50, 10, 20, 30},           // out of order: gaps back in time
        {10, 70, 80, 100},          // a race beyond 60 days between two runs
        {10, 70, 50},               // a gap measured from a race beyond the limit of days
        {10, 10000, 9990},
        {70, 10, 40},               // the latest race too old for the shortest limits
        {100, 10},                  // the latest race too long ago
        {30, -1, 60, -1, 75},       // undated races between
        {-3, 10, 40},               // dated after today
        {5, 40, 80, 250, 260, 270, 300, 320, 600, 700},
    };
    struct Limits {
        int32_t max_days, max_gap, max_first_gap;
    };
    const Limits limits[] = {{9999, 180, 9999}, {60, 30, 45}, {9999, 45, 45}, {0, 0, 0}};
    for (const auto& history : histories) {
        start_race(1);
        int32_t k = 0;
        for (int32_t d : history) RACE_CARD.PL_DATE(1, ++k) = d == -1 ? -1 : TODAY - d;
        RACE_CARD.PACELINE_COUNT(1) = k;
        for (const Limits& l : limits) {
            int32_t previous = 0;
            int32_t current = 0;
            ISOLATE_RACES(previous, current, l.max_days, 9999, l.max_gap, l.max_first_gap, 1);
            EXPECT_EQ(races_in_current_cycle(l.max_days, l.max_gap, l.max_first_gap, 1, RACE_CARD),
                      current)
                << ::testing::PrintToString(std::vector<int32_t>(history)) << " within "
                << l.max_days << "/" << l.max_gap << "/" << l.max_first_gap;
        }
    }
}

}  // namespace
}  // namespace dorb::card
