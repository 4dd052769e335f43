#include "card/race_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "card/plain_integers.h"
#include "card/race_card.h"
#include "card/race_file_schema.h"
#include "card/record_fields.h"
#include "card/track_file.h"
#include "support/scratch_directory.h"
#include "util/file_units.h"

namespace dorb::card {
namespace {

using dorb::test::read_text;
using dorb::test::ScratchDirectory;
using dorb::test::write_text;

constexpr const char* HEADER =
    "SA        34152           5        1320           2       12500           1";
// The columns every save adds to the header: entries in the program, ages, entry being keyed.
constexpr const char* HEADER_EXTRAS = "          -1           3           0";
constexpr const char* ENTRY =
    "  1  Silky Sullivan          118      2      3      5      7      1      2      0      1"
    "      1      0  12000  34567      0      1";
// The columns every save adds to an entry: jockey, trainer, morning line and final odds.
constexpr const char* ENTRY_EXTRAS =
    "  Velazquez, John R         Baffert, Bob               2.50  -1.00";
// The date takes columns 1 to 10 and the track 13 to 15; then come eleven numbers of 6 columns,
// from the distance at 16 to the speed index that ends in column 81. The lengths begin at 64.
constexpr const char* PACELINE =
    "     34100  AQU  1320     1     2 10000   117     3     2     1   250  7040    88";
// The finish position and three amounts have 8 columns each. Amounts are dollars in the file and
// cents on the card, so 5.40 is 540, while -1.00 is the -1 of a value not given.
constexpr const char* ENTRY_RESULT = "       2    5.40   -1.00    0.00";
// Three amounts of 10 columns. The reader takes a race amount of 0.00 as not given, whereas an
// entry amount of 0.00 stays 0.
constexpr const char* RACE_RESULT = "      0.00     -1.00   1234.56";

std::string lines(const std::vector<std::string>& records) {
    std::string text;
    for (const std::string& r : records) text += r + "\n";
    return text;
}

// Pacelines hold their track as a number, so expected values have to be looked up from the code in
// the same way.
int32_t track_id(const char* code) {
    int32_t id = 0;
    GET_TRACK_ID(id, code);
    return id;
}

int32_t write_card(const char* name) {
    // No status these tests expect is -2, so a call that sets no result is noticed.
    int32_t result = -2;
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    WRITE_FILE(result, unit, name);
    return result;
}

int32_t read_card(const char* name) {
    int32_t result = -2;
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    READ_FILE(result, unit, name);
    return result;
}

// The records read as they do with a carriage return before every line end, where each line is
// searched for its end: the same status, line and card. The status read; the card is left as
// read.
int32_t expect_read_as_searched(const std::vector<std::string>& records, const std::string& what) {
    const std::string text = lines(records);
    std::string searched;
    for (const char c : text) searched += c == '\n' ? std::string("\r\n") : std::string(1, c);
    write_text("entry", text);
    const int32_t result = read_card("entry");
    const int32_t line = last_record_line();
    const RaceCard read = RACE_CARD;
    write_text("entry", searched);
    EXPECT_EQ(read_card("entry"), result) << what;
    EXPECT_EQ(last_record_line(), line) << what;
    EXPECT_EQ(std::memcmp(&read, &RACE_CARD, sizeof read), 0) << what;
    return result;
}

class RaceFile : public ::testing::Test {
  protected:
    void SetUp() override {
        int32_t status = 0;
        // The card is global, so each test has to start by clearing what the one before it left.
        DATA_INITIALIZATION(status);
    }

    // The card of the HEADER .. RACE_RESULT records.
    static void small_card() {
        RaceCard& c = RACE_CARD;
        c.TODAY_TRACK = "SA";
        c.TODAY_DATE = 34152;
        c.RACE_NUMBER = 5;
        c.TODAY_DISTANCE = 1320;
        c.TODAY_CLASS = 2;
        c.TODAY_PRICE = 12500;
        c.AGE_GROUP = 3;
        c.ENTRY_COUNT = 1;
        c.ENTRY_NAME(1) = "Silky Sullivan";
        c.JOCKEY(1) = "Velazquez, John R";
        c.TRAINER(1) = "Baffert, Bob";
        c.MORNING_LINE(1) = 250;
        c.set_scratched(1, false);
        c.TODAY_WEIGHT(1) = 118;
        c.ENTRY_SEX(1) = 2;
        c.ENTRY_AGE(1) = 3;
        const int32_t record[2][5] = {{5, 1, 0, 1, 12000}, {7, 2, 1, 0, 34567}};
        for (int32_t y = 1; y <= 2; ++y) {
            c.RECORD_STARTS(1, y) = record[y - 1][0];
            c.RECORD_WINS(1, y) = record[y - 1][1];
            c.RECORD_PLACES(1, y) = record[y - 1][2];
            c.RECORD_SHOWS(1, y) = record[y - 1][3];
            c.RECORD_EARNINGS(1, y) = record[y - 1][4];
        }
        c.FAVORITE_STREAK(1) = 0;
        c.PACELINE_COUNT(1) = 1;
        c.PL_DATE(1, 1) = 34100;
        c.PL_TRACK(1, 1) = track_id("AQU");
        c.PL_DISTANCE(1, 1) = 1320;
        c.PL_CONDITION(1, 1) = 1;
        c.PL_CLASS(1, 1) = 2;
        c.PL_PRICE(1, 1) = 10000;
        c.PL_WEIGHT(1, 1) = 117;
        c.PL_BREAK_CALL(1, 1) = 3;
        c.PL_STRETCH_CALL(1, 1) = 2;
        c.PL_FINISH_CALL(1, 1) = 1;
        c.PL_LENGTHS(1, 1) = 250;
        c.PL_TIME(1, 1) = 7040;
        c.PL_SPEED_INDEX(1, 1) = 88;
        c.FINISH_POSITION(1) = 2;
        c.RESULT_AMOUNT(1, 1) = 540;
        c.RESULT_AMOUNT(1, 2) = -1;
        c.RESULT_AMOUNT(1, 3) = 0;
        c.RACE_RESULT_AMOUNT(1) = 0;
        c.RACE_RESULT_AMOUNT(2) = -1;
        c.RACE_RESULT_AMOUNT(3) = 123456;
    }

    ScratchDirectory directory;
};

TEST_F(RaceFile, WritesTheFixedColumnLayout) {
    small_card();
    ASSERT_EQ(write_card("SA_34152.05"), 0);
    EXPECT_EQ(read_text("SA_34152.05"),
              lines({std::string(HEADER) + HEADER_EXTRAS, std::string(ENTRY) + ENTRY_EXTRAS,
                     PACELINE, ENTRY_RESULT, RACE_RESULT}));
}

TEST_F(RaceFile, CardWithEveryEntryScratchedWritesHeaderAndRaceResultOnly) {
    // The initialized entries are scratched, so the header must count 0 running entries and not 3;
    // otherwise the reader would look for entry records that are not there.
    RACE_CARD.ENTRY_COUNT = 3;
    ASSERT_EQ(write_card("race"), 0);
    const std::string header =
        "             -1          -1          -1          -1          -1           0"
        "          -1          -1           0";
    EXPECT_EQ(read_text("race"), lines({header, "     -1.00     -1.00     -1.00"}));
    ASSERT_EQ(read_card("race"), 0);
    EXPECT_EQ(RACE_CARD.ENTRY_COUNT, 0);
    EXPECT_EQ(RACE_CARD.PROGRAM_ENTRIES, 0);
}

// Every column of a running entry gets a value of its own, within its field's width.
void fill_entry(int32_t slot, int32_t post, int32_t pacelines) {
    RaceCard& c = RACE_CARD;
    for (int32_t col = 1; col <= ENTRY_COLUMNS; ++col) c.cell(slot, col) = post * 1000 + col;
    c.POST_POSITION(slot) = post;
    c.PACELINE_COUNT(slot) = pacelines;
    for (int32_t k = 1; k <= PACELINES; ++k) c.PL_TRACK(slot, k) = track_id(k % 2 ? "AQU" : "SA");
    c.set_scratched(slot, false);
    const std::string name = "Horse number " + std::to_string(post) + "XXXXXX";
    c.ENTRY_NAME(post) = util::TextView(name);
    c.JOCKEY(post) = util::TextView("Jockey, Of Post " + std::to_string(post) + " XXXXXX");
    c.TRAINER(post) = util::TextView("Trainer, Of Post " + std::to_string(post) + " XXXXX");
}

TEST_F(RaceFile, FullCardSurvivesWriteAndRead) {
    RaceCard& c = RACE_CARD;
    c.TODAY_TRACK = "AQU";
    c.TODAY_DATE = 34152;
    c.RACE_NUMBER = 9;
    c.TODAY_DISTANCE = 1870;
    c.TODAY_CLASS = 7;
    c.TODAY_PRICE = 999999;
    c.AGE_GROUP = 4;
    // Slots out of post-position order; post position 3 scratched.
    const int32_t posts[] = {6, 2, 4, 1, 3, 5};
    const int32_t pacelines[] = {10, 0, -1, 3, 2, 1};
    c.ENTRY_COUNT = 6;
    for (int32_t i = 1; i <= 6; ++i) fill_entry(i, posts[i - 1], pacelines[i - 1]);
    c.set_scratched(5, true);
    // Amounts that fill their whole field, zero and not given.
    c.RESULT_AMOUNT(1, 1) = 9999999;
    c.RESULT_AMOUNT(1, 2) = 0;
    c.RESULT_AMOUNT(1, 3) = -1;
    c.RACE_RESULT_AMOUNT(1) = 0;
    c.RACE_RESULT_AMOUNT(2) = -1;
    c.RACE_RESULT_AMOUNT(3) = 999999999;
    const RaceCard before = c;

    ASSERT_EQ(write_card("AQU34152.09"), 0);
    for (int32_t i = 1; i <= 6; ++i) EXPECT_EQ(c.POST_POSITION(i), i) << "sorted slot " << i;

    ASSERT_EQ(read_card("AQU34152.09"), 0);
    EXPECT_EQ(c.TODAY_TRACK, before.TODAY_TRACK);
    EXPECT_EQ(c.TODAY_DATE, 34152);
    EXPECT_EQ(c.RACE_NUMBER, 9);
    EXPECT_EQ(c.TODAY_DISTANCE, 1870);
    EXPECT_EQ(c.TODAY_CLASS, 7);
    EXPECT_EQ(c.TODAY_PRICE, 999999);
    EXPECT_EQ(c.AGE_GROUP, 4);
    EXPECT_EQ(c.ENTRY_COUNT, 5);
    EXPECT_EQ(c.PROGRAM_ENTRIES, 6);
    EXPECT_EQ(c.RACE_RESULT_AMOUNT(1), -1);
    EXPECT_EQ(c.RACE_RESULT_AMOUNT(2), -1);
    EXPECT_EQ(c.RACE_RESULT_AMOUNT(3), 999999999);

    RaceCard original = before;
    const int32_t running[] = {1, 2, 4, 5, 6};
    for (int32_t i = 1; i <= 5; ++i) {
        const int32_t post = running[i - 1];
        int32_t from = 1;
        while (original.POST_POSITION(from) != post) ++from;
        EXPECT_EQ(c.POST_POSITION(i), post);
        EXPECT_FALSE(c.is_scratched(i));
        EXPECT_EQ(c.FILE_SLOT(post), i);
        EXPECT_EQ(c.ENTRY_NAME(post), original.ENTRY_NAME(post));
        EXPECT_EQ(c.JOCKEY(post), original.JOCKEY(post));
        EXPECT_EQ(c.TRAINER(post), original.TRAINER(post));
        EXPECT_EQ(c.MORNING_LINE(i), original.MORNING_LINE(from));
        EXPECT_EQ(c.FINAL_ODDS(i), original.FINAL_ODDS(from));
        EXPECT_EQ(c.PREDICTION_SCORE(i), 0);
        const int32_t count = original.PACELINE_COUNT(from);
        for (int32_t col = 1; col <= schema::column_of(FieldId::RESULT_AMOUNT) + 2; ++col) {
            if (col == schema::column_of(FieldId::PREDICTION_SCORE)) continue;
            const bool paceline = col >= schema::column_of(FieldId::PL_TRACK) &&
                                  col < schema::column_of(FieldId::PREDICTION_SCORE);
            if (paceline && (col - schema::column_of(FieldId::PL_TRACK)) % PACELINES >= count) {
                EXPECT_EQ(c.cell(i, col), -1) << "unwritten paceline, post " << post;
                continue;
            }
            EXPECT_EQ(c.cell(i, col), original.cell(from, col))
                << "post " << post << " col " << col;
        }
    }
    // The post positions not in the file follow, scratched.
    EXPECT_EQ(c.POST_POSITION(6), 3);
    EXPECT_TRUE(c.is_scratched(6));
    for (int32_t i = 7; i <= ENTRY_SLOTS; ++i) {
        EXPECT_EQ(c.POST_POSITION(i), i);
        EXPECT_TRUE(c.is_scratched(i));
    }
}

// Post positions 2, 5 and 7, written by hand: DOS line ends, blanks inside a number, commas.
const std::string HAND_WRITTEN =
    "SA        34152           5        1320           2       125 0           3\r\n"
    "  5  Five                    118      2      3      5      7      1      2      0      1"
    "      1      0  12000  34567      0      1\r\n"
    "     34100  AQU  1320     1     2 10000   117     3     2     1   250  7040    88\r\n"
    "1, 5.40, 0, 0\r\n"
    "  2  Two                     119      2      3      5      7      1      2      0      1"
    "      1      0  12000  34567      0      0\r\n"
    "2 -1 0.004 2.5\r\n"
    "  7  Seven                   120      2      3      5      7      1      2      0      1"
    "      1      0  12000  34567      0     -1\r\n"
    "3 0 0 0\r\n"
    "0.00 .5 12\r\n";

TEST_F(RaceFile, MissingPostPositionsFollowTheFileEntriesScratched) {
    write_text("hand", HAND_WRITTEN);
    ASSERT_EQ(read_card("hand"), 0);
    RaceCard& c = RACE_CARD;
    // Blanks inside a number field are dropped: "125 0" is 1250.
    EXPECT_EQ(c.TODAY_PRICE, 1250);
    EXPECT_EQ(c.ENTRY_COUNT, 3);
    // The highest post listed is 7, so the program has at least 7 entries even though three are
    // running.
    EXPECT_EQ(c.PROGRAM_ENTRIES, 7);
    // The entries stay in file order, 5, 2, 7, until they are arranged.
    EXPECT_EQ(c.POST_POSITION(1), 5);
    EXPECT_EQ(c.POST_POSITION(2), 2);
    EXPECT_EQ(c.POST_POSITION(3), 7);
    EXPECT_EQ(c.PL_TRACK(1, 1), track_id("AQU"));
    // Hand-keyed results may be separated by commas or blanks instead of standing in columns.
    // Amounts round to whole cents, so 0.004 becomes 0.
    EXPECT_EQ(c.RESULT_AMOUNT(1, 1), 540);
    EXPECT_EQ(c.RESULT_AMOUNT(2, 1), -1);
    EXPECT_EQ(c.RESULT_AMOUNT(2, 2), 0);
    EXPECT_EQ(c.RESULT_AMOUNT(2, 3), 250);
    // 0.00 in the race result means not given, .5 is 50 cents and 12 is 1200.
    EXPECT_EQ(c.RACE_RESULT_AMOUNT(1), -1);
    EXPECT_EQ(c.RACE_RESULT_AMOUNT(2), 50);
    EXPECT_EQ(c.RACE_RESULT_AMOUNT(3), 1200);
    EXPECT_EQ(c.ENTRY_NAME(7), EntryName("Seven"));
    // The gaps below 7 come first, then 8 to 20, so the 20 slots hold every post once.
    const int32_t missing[] = {1, 3, 4, 6, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    for (int32_t i = 4; i <= ENTRY_SLOTS; ++i) {
        EXPECT_EQ(c.POST_POSITION(i), missing[i - 4]) << "slot " << i;
        EXPECT_TRUE(c.is_scratched(i)) << "slot " << i;
    }
}

TEST_F(RaceFile, ArrangeByPostPositionPutsEachEntryInItsOwnSlot) {
    write_text("hand", HAND_WRITTEN);
    ASSERT_EQ(read_card("hand"), 0);
    RaceCard& c = RACE_CARD;
    const RaceCard loaded = c;
    arrange_by_post_position();

    EXPECT_EQ(c.ENTRY_COUNT, 7);
    for (int32_t p = 1; p <= ENTRY_SLOTS; ++p) EXPECT_EQ(c.POST_POSITION(p), p);
    RaceCard before = loaded;
    for (int32_t from = 1; from <= 3; ++from) {
        const int32_t p = before.POST_POSITION(from);
        EXPECT_FALSE(c.is_scratched(p));
        EXPECT_EQ(c.FILE_SLOT(p), p);
        EXPECT_EQ(c.ENTRY_NAME(p), before.ENTRY_NAME(p));
        for (int32_t col = 1; col < schema::column_of(FieldId::FILE_SLOT); ++col)
            EXPECT_EQ(c.cell(p, col), before.cell(from, col)) << "post " << p << " col " << col;
    }
    for (int32_t p : {1, 3, 4, 6, 8, 20}) {
        EXPECT_TRUE(c.is_scratched(p));
        EXPECT_EQ(c.FILE_SLOT(p), -1);
        EXPECT_EQ(c.TODAY_WEIGHT(p), -1);
        EXPECT_EQ(c.PACELINE_COUNT(p), -1);
    }
}

struct Malformed {
    const char* what;
    std::string text;
};

// The position is a column counted from 1. As many characters are replaced as the piece has, so
// later columns keep their place.
std::string with(const std::string& record, std::size_t position, const std::string& piece) {
    std::string changed = record;
    changed.replace(position - 1, piece.size(), piece);
    return changed;
}

// The width must be at least the number of digits, or the unsigned subtraction wraps.
std::string right_aligned(std::size_t value, std::size_t width) {
    const std::string digits = std::to_string(value);
    return std::string(width - digits.size(), ' ') + digits;
}

// Entries in every kind of order: in place, trading places among themselves, and moving into
// the slots of missing post positions (whose own slots are then scratched).
TEST_F(RaceFile, ArrangeByPostPositionMatchesEveryOrder) {
    const std::vector<std::vector<int32_t>> orders = {
        {1, 2, 3}, {2, 1}, {3, 1, 2, 5, 4}, {7, 2, 5}, {20, 1}, {4, 3, 2, 1, 20, 19, 10}, {}};
    for (const std::vector<int32_t>& order : orders) {
        std::string text = with(HEADER, 64, right_aligned(order.size(), 12)) + "\n";
        for (int32_t post : order)
            text += lines(
                {with(with(ENTRY, 1, right_aligned(post, 3)), 26, right_aligned(100 + post, 7)),
                 PACELINE, ENTRY_RESULT});
        write_text("order", text + RACE_RESULT + "\n");
        ASSERT_EQ(read_card("order"), 0);
        RaceCard& c = RACE_CARD;
        const RaceCard loaded = c;
        arrange_by_post_position();
        SCOPED_TRACE(::testing::PrintToString(order));
        EXPECT_EQ(c.ENTRY_COUNT, c.PROGRAM_ENTRIES);
        for (int32_t p = 1; p <= ENTRY_SLOTS; ++p) {
            int32_t from = 0;
            for (std::size_t i = 0; i < order.size(); ++i)
                if (order[i] == p) from = static_cast<int32_t>(i) + 1;
            EXPECT_EQ(c.POST_POSITION(p), p);
            EXPECT_EQ(c.is_scratched(p), from == 0) << "post " << p;
            EXPECT_EQ(c.FILE_SLOT(p), from == 0 ? MISSING : p) << "post " << p;
            for (int32_t col = 1; col < schema::column_of(FieldId::FILE_SLOT); ++col) {
                if (col == schema::column_of(FieldId::POST_POSITION)) continue;
                EXPECT_EQ(c.cell(p, col), from == 0 ? MISSING : loaded.cell(from, col))
                    << "post " << p << " col " << col;
            }
            if (from == 0) {
                EXPECT_TRUE(c.ENTRY_NAME(p).blank()) << "post " << p;
            }
        }
    }
}

TEST_F(RaceFile, MalformedFilesAreRefusedWithoutTouchingMemoryOutsideTheCard) {
    const std::string h = HEADER, e = ENTRY, p = PACELINE, r = ENTRY_RESULT, rr = RACE_RESULT;
    // Each row starts from good records and brings in the fault it names. For the repeated post,
    // the header count is raised to 2 and the second entry's pacelines set to 0, so its records
    // are otherwise complete. The overlong header is 75 + 950 = 1025 characters, one above the
    // limit of 1024. The binary text is split after \x7f because the E would be read as a further
    // hex digit, and its length is given because it contains zero bytes.
    const Malformed cases[] = {
        {"empty file", ""},
        {"header only", lines({h})},
        {"letter in a number", lines({with(h, 10, "x"), e, p, r, rr})},
        {"asterisks", lines({with(h, 64, "************"), e, p, r, rr})},
        {"number beyond 32 bits", lines({with(h, 4, "999999999999"), e, p, r, rr})},
        {"lone sign", lines({with(h, 4, "           -"), e, p, r, rr})},
        {"count 21", lines({with(h, 64, "          21"), e, p, r, rr})},
        {"count -1", lines({with(h, 64, "          -1"), e, p, r, rr})},
        {"post position -1", lines({h, with(e, 1, " -1"), p, r, rr})},
        {"post position 0", lines({h, with(e, 1, "  0"), p, r, rr})},
        {"post position 21", lines({h, with(e, 1, " 21"), p, r, rr})},
        {"post position twice",
         lines({with(h, 64, "           2"), e, p, r, with(e, 124, "      0"), r, rr})},
        {"11 pacelines", lines({h, with(e, 124, "     11"), p, r, rr})},
        {"-2 pacelines", lines({h, with(e, 124, "     -2"), p, r, rr})},
        {"entry record without a post position", lines({h, "", p, r, rr})},
        {"paceline missing", lines({h, e, r, rr})},
        {"letter in a paceline", lines({h, e, with(p, 20, "A"), r, rr})},
        {"entry result short of a number", lines({h, e, p, "       2    5.40   -1.00", rr})},
        {"entry result not a number", lines({h, e, p, "2 5.40 -1.00 x", rr})},
        {"entry result with an exponent", lines({h, e, p, "2 1e2 0 0", rr})},
        {"finish position not whole", lines({h, e, p, "2.5 0 0 0", rr})},
        // Numbers the writer could not put back in their fields.
        {"finish position beyond 8 columns", lines({h, e, p, "123456789 0 0 0", rr})},
        {"entry amount beyond F8.2", lines({h, e, p, "2 100000.00 0 0", rr})},
        {"race amount beyond F10.2", lines({h, e, p, r, "0 0 10000000.00"})},
        {"race result missing", lines({h, e, p, r})},
        {"race result short of a number", lines({h, e, p, r, "0 0"})},
        {"far larger than any race", lines({h, e, p, r, rr}) + std::string(70000, '\n')},
        {"a line far longer than any record", lines({h + std::string(2000, ' '), e, p, r, rr})},
        {"a line one longer than the longest",
         lines({h + std::string(1024 - 75 + 1, ' '), e, p, r, rr})},
        {"a carriage return without a line end", lines({h, e, p, r}) + "0 0 12\r"},
        // The columns after the fixed header hold only what the card can.
        {"program of 21 entries", lines({h + "          21           3           0", e, p, r, rr})},
        {"unknown age restriction",
         lines({h + "           8           5           0", e, p, r, rr})},
        {"entry 21 being keyed", lines({h + "           8           3          21", e, p, r, rr})},
        {"letter after the header",
         lines({h + "           8           x           0", e, p, r, rr})},
        {"binary", std::string("\x7f"
                               "ELF\x02\x01\x01\0\0\0\0\0\0\0\0\0\x03\0>\0\x01\0\0\0",
                               24) +
                       std::string(200, '\0')},
    };
    for (const Malformed& m : cases) {
        SCOPED_TRACE(m.what);
        write_text("bad", m.text);
        // The file opens, so the status is 1 and not the -1 of a failed open.
        EXPECT_EQ(read_card("bad"), 1);
        RaceCard& c = RACE_CARD;
        // A refused file may have filled part of the card. Counts and posts serve as subscripts,
        // so they must be in range even then.
        EXPECT_GE(c.ENTRY_COUNT, -1);
        EXPECT_LE(c.ENTRY_COUNT, ENTRY_SLOTS);
        for (int32_t i = 1; i <= ENTRY_SLOTS; ++i) {
            EXPECT_GE(c.POST_POSITION(i), 1);
            EXPECT_LE(c.POST_POSITION(i), ENTRY_SLOTS);
            EXPECT_LE(c.PACELINE_COUNT(i), PACELINES);
        }
        // A refusal partway through must still close the file, or each bad file would keep a unit
        // in use.
        EXPECT_FALSE(util::unit_is_open(1));
    }
}

TEST_F(RaceFile, ShortRecordsReadTheirMissingColumnsAsBlanks) {
    const std::string h = HEADER, e = ENTRY, p = PACELINE, r = ENTRY_RESULT, rr = RACE_RESULT;
    RaceCard& c = RACE_CARD;
    // Entry 1's paceline stops after its distance, entry 2's record after its weight.
    write_text("short", lines({with(h, 64, "           2"), e, p.substr(0, 21), r,
                               with(e, 1, "  2").substr(0, 32), r, rr}));
    ASSERT_EQ(read_card("short"), 0);
    // The paceline was cut at column 21, the end of the distance, so the fields up to there are
    // whole.
    EXPECT_EQ(c.PL_DATE(1, 1), 34100);
    EXPECT_EQ(c.PL_TRACK(1, 1), track_id("AQU"));
    EXPECT_EQ(c.PL_DISTANCE(1, 1), 1320);
    const int32_t rest[] = {c.PL_CONDITION(1, 1),   c.PL_CLASS(1, 1),      c.PL_PRICE(1, 1),
                            c.PL_WEIGHT(1, 1),      c.PL_BREAK_CALL(1, 1), c.PL_STRETCH_CALL(1, 1),
                            c.PL_FINISH_CALL(1, 1), c.PL_LENGTHS(1, 1),    c.PL_TIME(1, 1),
                            c.PL_SPEED_INDEX(1, 1)};
    // Missing columns give 0, as blanks do, and not the -1 of a value not given.
    for (int32_t value : rest) EXPECT_EQ(value, 0);
    EXPECT_EQ(c.POST_POSITION(2), 2);
    EXPECT_EQ(c.ENTRY_NAME(2), EntryName("Silky Sullivan"));
    EXPECT_EQ(c.TODAY_WEIGHT(2), 118);
    EXPECT_EQ(c.ENTRY_SEX(2), 0);
    // The count of pacelines was cut off as well, so it is 0 and the next line is taken as the
    // entry's result.
    EXPECT_EQ(c.PACELINE_COUNT(2), 0);
    EXPECT_EQ(c.FINISH_POSITION(2), 2);

    // A paceline that stops inside its track code: the code reads with blanks after it.
    write_text("short", lines({h, e, p.substr(0, 13), r, rr}));
    ASSERT_EQ(read_card("short"), 0);
    EXPECT_EQ(c.PL_TRACK(1, 1), track_id("A  "));
    // The same, followed by a result whose line ends where a whole paceline would.
    const std::string result = "      2" + std::string(5, ' ') + "0     0     0";
    // 13 characters of paceline, a line end and these 67 make 81, the length of a whole paceline.
    // A reader that looked for the line end just at that distance would take in the result as part
    // of the paceline.
    const std::string padded = result + std::string(81 - 14 - result.size(), ' ');
    write_text("short", lines({h, e, p.substr(0, 13), padded, rr}));
    ASSERT_EQ(read_card("short"), 0);
    EXPECT_EQ(c.PL_TRACK(1, 1), track_id("A  "));
    EXPECT_EQ(c.FINISH_POSITION(1), 2);
    EXPECT_EQ(c.RACE_RESULT_AMOUNT(3), 123456);

    // A header that stops after the race number: no distance, class, price or entries.
    write_text("short", lines({h.substr(0, 27), rr}));
    ASSERT_EQ(read_card("short"), 0);
    EXPECT_EQ(c.TODAY_TRACK, TrackCode("SA"));
    EXPECT_EQ(c.TODAY_DATE, 34152);
    EXPECT_EQ(c.RACE_NUMBER, 5);
    EXPECT_EQ(c.TODAY_DISTANCE, 0);
    EXPECT_EQ(c.TODAY_CLASS, 0);
    EXPECT_EQ(c.TODAY_PRICE, 0);
    EXPECT_EQ(c.ENTRY_COUNT, 0);
    EXPECT_EQ(c.RACE_RESULT_AMOUNT(3), 123456);
}

// A horse scratched on the field screen keeps its data in a file saved there (the backup), after
// the race result, and comes back scratched in the slot of its post; any other file leaves it out.
TEST_F(RaceFile, ASaveOnTheFieldScreenKeepsItsScratchedHorses) {
    RaceCard& c = RACE_CARD;
    const auto three_posts = [&c] {
        small_card();
        c.ENTRY_COUNT = 3;
        c.PROGRAM_ENTRIES = 3;
        c.POST_POSITION(1) = 3;  // Silky Sullivan, post 3, scratched there
        c.ENTRY_NAME(3) = "Silky Sullivan";
        c.set_scratched(1, true);
        c.POST_POSITION(2) = 1;
        c.ENTRY_NAME(1) = "Second Wind";
        c.set_scratched(2, false);
        c.PACELINE_COUNT(2) = 0;
        c.POST_POSITION(3) = 2;  // empty from the start
    };
    three_posts();
    ASSERT_EQ(write_card("saved"), 0);
    EXPECT_EQ(read_text("saved").find("Silky"), std::string::npos);

    three_posts();
    c.FIELD_SCREEN_POST = 3;
    ASSERT_EQ(write_card("on field"), 0);
    const std::string text = read_text("on field");
    EXPECT_GT(text.find("Silky Sullivan"), text.find(RACE_RESULT));
    ASSERT_EQ(read_card("on field"), 0);
    arrange_by_post_position();
    EXPECT_EQ(c.ENTRY_COUNT, 3);
    EXPECT_FALSE(c.is_scratched(1));
    EXPECT_EQ(c.ENTRY_NAME(1), EntryName("Second Wind"));
    EXPECT_TRUE(c.is_scratched(2));
    EXPECT_EQ(c.PACELINE_COUNT(2), MISSING);
    EXPECT_TRUE(c.is_scratched(3));
    EXPECT_EQ(c.POST_POSITION(3), 3);
    EXPECT_EQ(c.ENTRY_NAME(3), EntryName("Silky Sullivan"));
    EXPECT_EQ(c.TODAY_WEIGHT(3), 118);
    EXPECT_EQ(c.PACELINE_COUNT(3), 1);
    EXPECT_EQ(c.PL_DATE(3, 1), 34100);
    EXPECT_EQ(c.RECORD_EARNINGS(3, 2), 34567);

    // What follows the race result there must be whole horses.
    write_text("cut", text.substr(0, text.rfind('\n', text.size() - 2) + 1));
    EXPECT_EQ(read_card("cut"), 1);
}

TEST_F(RaceFile, ControlCharactersInTheTextsReadAsBlanks) {
    const std::string h = HEADER, e = std::string(ENTRY) + ENTRY_EXTRAS, p = PACELINE,
                      r = ENTRY_RESULT, rr = RACE_RESULT;
    write_text("hostile",
               lines({with(h, 1, "S\x1b["),
                      with(with(e, 6, "\x1b[2J\x1b]0;x\x07y\x7f"), 159, "\x1b[31m"), p, r, rr}));
    ASSERT_EQ(read_card("hostile"), 0);
    EXPECT_EQ(RACE_CARD.TODAY_TRACK, TrackCode("S ["));
    EXPECT_EQ(RACE_CARD.ENTRY_NAME(1), EntryName(" [2J ]0;x y an"));
    EXPECT_EQ(RACE_CARD.TRAINER(1), PersonName(" [31mrt, Bob"));
}

// A race saved while entry 2 of 8 was being keyed, ages 3 and up: the whole field comes back.
TEST_F(RaceFile, TheHeaderKeepsTheProgramTheAgesAndTheEntryBeingKeyed) {
    RaceCard& c = RACE_CARD;
    small_card();
    c.PROGRAM_ENTRIES = 8;
    c.ENTRY_COUNT = 8;
    c.ENTRY_BEING_KEYED = 2;
    ASSERT_EQ(write_card("keyed"), 0);
    ASSERT_EQ(read_card("keyed"), 0);
    arrange_by_post_position();
    EXPECT_EQ(c.ENTRY_COUNT, 8);
    EXPECT_EQ(c.AGE_GROUP, 3);
    EXPECT_EQ(c.ENTRY_BEING_KEYED, 2);
    EXPECT_EQ(c.FIELD_SCREEN_POST, 0);
    EXPECT_FALSE(c.is_scratched(1));
    for (int32_t p = 2; p <= 8; ++p) EXPECT_TRUE(c.is_scratched(p)) << "post " << p;

    // A reader of the fixed 75 columns alone reads the race as before.
    std::string text = read_text("keyed");
    const std::size_t header_end = text.find('\n');
    EXPECT_EQ(header_end, 111u);
    EXPECT_EQ(text.substr(0, 75), HEADER);
    text.erase(75, header_end - 75);
    write_text("fixed", text);
    ASSERT_EQ(read_card("fixed"), 0);
    arrange_by_post_position();
    EXPECT_EQ(c.ENTRY_COUNT, 1);
    EXPECT_EQ(c.AGE_GROUP, -1);
    EXPECT_EQ(c.ENTRY_BEING_KEYED, 0);
    EXPECT_EQ(c.ENTRY_NAME(1), EntryName("Silky Sullivan"));

    // Saved on the field screen (the backup then): one column more, read back; a backup
    // written before that column came reads as saved elsewhere, as the read of "keyed" shows.
    c.FIELD_SCREEN_POST = 3;
    ASSERT_EQ(write_card("on field"), 0);
    EXPECT_EQ(read_text("on field").find('\n'), 123u);
    ASSERT_EQ(read_card("on field"), 0);
    EXPECT_EQ(c.FIELD_SCREEN_POST, 3);
    text = read_text("on field");
    write_text("bad post", text.replace(111, 12, "          21"));
    EXPECT_EQ(read_card("bad post"), 1);

    // Blank columns after the header count as none.
    write_text("blank", lines({std::string(HEADER) + std::string(36, ' '), ENTRY, PACELINE,
                               ENTRY_RESULT, RACE_RESULT}));
    ASSERT_EQ(read_card("blank"), 0);
    EXPECT_EQ(c.AGE_GROUP, -1);
    EXPECT_EQ(c.PROGRAM_ENTRIES, 1);
}

// The entry's added columns: read back as saved; not known in a file written before them, or with
// only blanks there, so that such a file loads as it did; a line cut inside them reads what it
// holds.
TEST_F(RaceFile, TheEntryKeepsItsJockeyTrainerAndOdds) {
    const RaceCard& c = RACE_CARD;
    const std::string extras = ENTRY_EXTRAS;
    const struct {
        const char* label;
        std::string entry;
        const char* jockey;
        const char* trainer;
        int32_t morning_line;
        int32_t final_odds;
    } cases[] = {
        {"saved", ENTRY + extras, "Velazquez, John R", "Baffert, Bob", 250, -1},
        {"before the columns", ENTRY, "", "", -1, -1},
        {"blank columns", ENTRY + std::string(extras.size(), ' '), "", "", -1, -1},
        {"odds only", ENTRY + std::string(52, ' ') + "   0.05 999.99", "", "", 5, 99999},
        {"odds keyed by hand", ENTRY + std::string(52, ' ') + "  2.5    -1   ", "", "", 250, -1},
        {"cut in the trainer", ENTRY + extras.substr(0, 35), "Velazquez, John R", "Baffert", -1,
         -1},
    };
    for (const auto& t : cases) {
        SCOPED_TRACE(t.label);
        write_text("race", lines({HEADER, t.entry, PACELINE, ENTRY_RESULT, RACE_RESULT}));
        ASSERT_EQ(read_card("race"), 0);
        EXPECT_EQ(c.JOCKEY(1), PersonName(t.jockey));
        EXPECT_EQ(c.TRAINER(1), PersonName(t.trainer));
        EXPECT_EQ(c.MORNING_LINE(1), t.morning_line);
        EXPECT_EQ(c.FINAL_ODDS(1), t.final_odds);
        EXPECT_EQ(c.PACELINE_COUNT(1), 1);
    }
    // A reader of the fixed 130 columns alone reads a new file as before.
    small_card();
    ASSERT_EQ(write_card("new"), 0);
    std::string text = read_text("new");
    const std::size_t entry = text.find('\n') + 1;
    EXPECT_EQ(text.find('\n', entry) - entry, 196u);
    EXPECT_EQ(text.substr(entry, 130), ENTRY);
}

TEST_F(RaceFile, TheUnmodifiedRecordsReadCleanly) {
    write_text("good", lines({HEADER, ENTRY, PACELINE, ENTRY_RESULT, RACE_RESULT}));
    // Shows that the damaged copies in the tests above are refused for their damage and not for
    // the records they start from.
    EXPECT_EQ(read_card("good"), 0);
    // The longest line a race file may have, and a last line without a line end.
    write_text(
        "good",
        lines({HEADER + std::string(1024 - 75, ' '), ENTRY, PACELINE, ENTRY_RESULT}) + RACE_RESULT);
    EXPECT_EQ(read_card("good"), 0);
}

// A number as a field of the given width holds it: right-aligned, asterisks when it is too wide.
std::string in_field(const std::string& number, int32_t width) {
    const auto size = static_cast<std::size_t>(width);
    return number.size() > size ? std::string(size, '*')
                                : std::string(size - number.size(), ' ') + number;
}

std::string number_text(const schema::Field& f, int64_t value) {
    if (f.form != schema::Form::hundredths) return std::to_string(value);
    const int64_t magnitude = std::llabs(value);
    const std::string cents = std::to_string(100 + magnitude % 100).substr(1);
    return (value < 0 ? "-" : "") + std::to_string(magnitude / 100) + "." + cents;
}

// The record with value at the first place of the field: by its columns, or as one of the numbers
// of a record read in free form.
std::string with_value(const std::string& record, const schema::Field& f, int64_t value) {
    const std::string number = number_text(f, value);
    if (f.record != schema::Record::entry_result && f.record != schema::Record::race_result)
        return with(record, static_cast<std::size_t>(f.first), in_field(number, f.width));
    std::istringstream numbers(record);
    std::vector<std::string> items;
    for (std::string item; numbers >> item;) items.push_back(item);
    // The numbers of the fields in front of it come first.
    std::size_t place = 0;
    for (const schema::Field& g : schema::FIELDS)
        if (g.record == f.record && g.first < f.first) place += static_cast<std::size_t>(g.repeats);
    items[place] = number;
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : " ") + item;
    return text;
}

// Every number a race file holds, one past either end of what its table row says the card keeps:
// refused on the record's own line, or read as not known where the row says so.
TEST_F(RaceFile, EveryFieldRefusesAValueJustOutsideItsDeclaredRange) {
    const std::vector<std::string> records = {std::string(HEADER) + HEADER_EXTRAS,
                                              std::string(ENTRY) + ENTRY_EXTRAS, PACELINE,
                                              ENTRY_RESULT, RACE_RESULT};
    const auto line_of = [](schema::Record record) { return static_cast<std::size_t>(record); };
    write_text("good", lines(records));
    ASSERT_EQ(read_card("good"), 0);
    int32_t checked = 0;
    for (const schema::Field& f : schema::FIELDS) {
        if (f.record == schema::Record::card_only || f.form == schema::Form::text ||
            f.form == schema::Form::track_code)
            continue;
        const schema::Range kept = schema::kept_of(f);
        int64_t below = int64_t{kept.lowest} - 1;
        if (f.below == schema::Below::refused_but_not_known && below == f.not_known) --below;
        for (const int64_t value : {int64_t{kept.highest} + 1, below}) {
            SCOPED_TRACE(std::string(f.label) + " " + std::to_string(value));
            std::vector<std::string> changed = records;
            std::string& record = changed[line_of(f.record)];
            record = with_value(record, f, value);
            write_text("outside", lines(changed));
            if (value == below && f.below == schema::Below::not_known) {
                ASSERT_EQ(read_card("outside"), 0);
                const int32_t stored =
                    f.column != 0 ? RACE_CARD.cell(1, f.id) : RACE_CARD.RACE_RESULT_AMOUNT(1);
                EXPECT_EQ(stored, f.not_known);
            } else {
                EXPECT_EQ(read_card("outside"), 1);
                EXPECT_EQ(last_record_line(), static_cast<int32_t>(line_of(f.record)) + 1);
            }
        }
        // The not-known value itself is kept where the row says so.
        if (f.below == schema::Below::refused_but_not_known) {
            std::vector<std::string> changed = records;
            std::string& record = changed[line_of(f.record)];
            record = with_value(record, f, f.not_known);
            write_text("not known", lines(changed));
            EXPECT_EQ(read_card("not known"), 0) << f.label;
        }
        ++checked;
    }
    EXPECT_GE(checked, 37);
}

// Whole-width records with a field that is not plain (a sign, a blank after a digit, a date in its
// first columns) read by the exact rules.
TEST_F(RaceFile, RecordsWithSignedOrSplitNumbersReadByTheExactRules) {
    const std::string e = ENTRY, p = PACELINE;
    // The post has a blank after its digit, the weight has a blank between sign and digits, and
    // the date is split as "3410 0". The entry announces 2 pacelines so that the negative lengths
    // and the split date each have a record.
    write_text("signs",
               lines({HEADER, with(with(with(e, 1, " 1 "), 28, "+ 118"), 124, "      2"),
                      with(p, 64, "  -250"), with(p, 1, "3410 0    "), ENTRY_RESULT, RACE_RESULT}));
    ASSERT_EQ(read_card("signs"), 0);
    const RaceCard& c = RACE_CARD;
    EXPECT_EQ(c.POST_POSITION(1), 1);
    EXPECT_EQ(c.TODAY_WEIGHT(1), 118);
    // A negative number other than -1 is kept as it stands.
    EXPECT_EQ(c.PL_LENGTHS(1, 1), -250);
    // The field after the signed one must still be read from its own columns.
    EXPECT_EQ(c.PL_TIME(1, 1), 7040);
    EXPECT_EQ(c.PL_DATE(1, 2), 34100);
    EXPECT_EQ(c.PL_SPEED_INDEX(1, 2), 88);
}

// The writer's result layout, the ways it is keyed by hand and a number that fills its field read
// alike: not given (-1, -1.00) stays so, and an entry amount of 0.00 is kept.
TEST_F(RaceFile, ResultRecordsReadAlikeInEveryForm) {
    // "      1299999.99" has no blank between its fields: by columns it is position 12 and amount
    // 99999.99. A race amount of -0.5 is negative and counts as not given, 0.006 rounds up to 1
    // cent, and the lone 9 after the third race amount is ignored.
    const struct {
        const char* entry_result;
        const char* race_result;
        int32_t finish;
        int32_t entry[3];
        int32_t race[3];
    } cases[] = {
        {"      -1   -1.00   -1.00   -1.00",
         "     -1.00     -1.00     -1.00",
         -1,
         {-1, -1, -1},
         {-1, -1, -1}},
        {"       1   78.91    0.00     .05",
         "     94.77      0.00  99999.99",
         1,
         {7891, 0, 5},
         {9477, -1, 9999999}},
        {"-1 -1 -1.0 -1.000", "-1 -1. -0.5", -1, {-1, -1, -1}, {-1, -1, -1}},
        {"      1299999.99   -1.00   -1.00",
         "   1234.5    1234.5  1234567.89",
         12,
         {9999999, -1, -1},
         {123450, 123450, 123456789}},
        {"       2    5.40 ,  1.5,   0.006",
         "      1.00      2.00      3.00 9",
         2,
         {540, 150, 1},
         {100, 200, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.entry_result);
        write_text("results", lines({HEADER, ENTRY, PACELINE, c.entry_result, c.race_result}));
        ASSERT_EQ(read_card("results"), 0);
        const RaceCard& card = RACE_CARD;
        EXPECT_EQ(card.FINISH_POSITION(1), c.finish);
        // The amounts are numbered from 1 on the card and from 0 in the table.
        for (int32_t n = 1; n <= RESULT_AMOUNTS; ++n) {
            EXPECT_EQ(card.RESULT_AMOUNT(1, n), c.entry[n - 1]);
            EXPECT_EQ(card.RACE_RESULT_AMOUNT(n), c.race[n - 1]);
        }
    }
}

// An entry of the writer's width is taken without a search for its line end: each file reads as
// it does with carriage returns before its line ends, where every line is searched for its end
// (line ends inside the record, one byte more or fewer, values not known, control characters in
// its texts). A carriage return at its end is part of its line end.
TEST_F(RaceFile, AnEntryOfTheWritersWidthReadsAsAnyLine) {
    const std::string h = HEADER, e = std::string(ENTRY) + ENTRY_EXTRAS, p = PACELINE,
                      r = ENTRY_RESULT, rr = RACE_RESULT;
    ASSERT_EQ(e.size(), 196u);
    const std::string entries[] = {
        e,
        with(e, 5, "\n"),
        with(e, 15, "\n"),
        with(e, 25, "\n"),
        with(e, 40, "\n"),
        with(e, 70, "\n"),
        with(e, 100, "\n"),
        with(e, 140, "\n"),
        with(e, 158, "\n"),
        with(e, 170, "\n"),
        with(e, 195, "\n"),
        with(e, 196, "\n"),
        e.substr(0, 195),
        e + " ",
        with(with(e, 26, "     -1"), 183, "  -1.00"),
        with(with(e, 10, "\x1b"), 150, "\x7f"),
    };
    for (const std::string& entry : entries) {
        const int32_t result = expect_read_as_searched({h, entry, p, r, rr}, entry);
        if (entry == e) {
            EXPECT_EQ(result, 0);
            EXPECT_EQ(RACE_CARD.JOCKEY(1), PersonName("Velazquez, John R"));
        }
    }
    write_text("entry", lines({h, e.substr(0, 195), p, r, rr}));
    const int32_t result = read_card("entry");
    const RaceCard read = RACE_CARD;
    write_text("entry", lines({h, with(e, 196, "\r"), p, r, rr}));
    EXPECT_EQ(read_card("entry"), result);
    EXPECT_EQ(std::memcmp(&read, &RACE_CARD, sizeof read), 0);
}

// The pacelines of the writer's width with every number plain are read in a run of their own,
// stored straight from the vectors, and so is a plain entry result after them: an entry's
// records read as they do with carriage returns before the line ends, where each goes the general
// way. One paceline of four, at each place, is of the table (values not known, blanks, damaged
// fields, line ends inside it, other widths), and so is the entry result.
TEST_F(RaceFile, AnEntrysPacelinesAndResultOfTheWritersWidthReadAsAnyLine) {
    const std::string h = HEADER, e = with(std::string(ENTRY) + ENTRY_EXTRAS, 124, "      4"),
                      p = PACELINE, r = ENTRY_RESULT, rr = RACE_RESULT;
    ASSERT_EQ(p.size(), 81u);
    ASSERT_EQ(r.size(), 32u);
    const std::string pacelines[] = {
        with(with(p, 1, "        -1"), 16, "    -1    -1    -1    -1    -1    -1    -1    -1"),
        with(with(p, 1, "          "), 13, "   "),
        with(p, 58, "      "),
        with(p, 76, "    -1"),
        with(p, 1, "3410 0    "),
        with(p, 20, "A"),
        with(p, 64, "  -250"),
        with(p, 70, "+ 7040"),
        with(p, 13, "\x1bQ\x7f"),
        with(p, 11, "xy"),
        with(p, 2, "\n"),
        with(p, 12, "\n"),
        with(p, 14, "\n"),
        with(p, 40, "\n"),
        with(p, 81, "\n"),
        p.substr(0, 80),
        p.substr(0, 14),
        p + " ",
        p + "\r",
        "",
    };
    for (std::size_t place = 0; place < 4; ++place) {
        for (const std::string& other : pacelines) {
            std::vector<std::string> records = {h, e};
            for (std::size_t k = 0; k < 4; ++k)
                records.push_back(k == place ? other : with(p, 81, std::to_string(k)));
            records.insert(records.end(), {r, rr});
            expect_read_as_searched(records, std::to_string(place) + ": " + other);
        }
    }
    const std::string results[] = {
        r,
        "      -1   -1.00   -1.00   -1.00",
        "       1   -1.00    3.40   -1.00",
        "      12   99999.99    0.00    0.05",
        "       1   78.91    0.00     .05",
        "       1   78.91    0.00   0. 5",
        "       1   78.91    0.00    0.5 ",
        "       1   78.91    0.00    0,05",
        "       1  -78.91    0.00    0.05",
        "       0    0.00    0.00    0.00",
        "        1    0.00    0.00    0.0",
        "       1    1.00    2.00    3.00 ",
        "       1    1.00    2.00    3.0",
        "    1  2    1.00    2.00    3.00",
        "12345678    1.00    2.00    3.00",
        "       +    1.00    2.00    3.00",
        "      -2    1.00    2.00    3.00",
        "       1    1.00    2.00\r   3.00",
        "       1    1.00\n   2.00    3.00",
        "       1    1.00    2.00   \x1b"
        "3.00",
        "       2 5.40 -1.00 0",
        "",
    };
    for (const std::string& result : results)
        expect_read_as_searched({h, e, p, p, p, p, result, rr}, "result " + result);
    // The plain run reads what the records hold.
    write_text("pacelines", lines({h, e, p, with(p, 76, "    -1"), with(p, 13, "   "),
                                   with(p, 1, "        -1"), r, rr}));
    ASSERT_EQ(read_card("pacelines"), 0);
    const RaceCard& c = RACE_CARD;
    EXPECT_EQ(c.PL_DATE(1, 1), 34100);
    EXPECT_EQ(c.PL_TRACK(1, 1), track_id("AQU"));
    EXPECT_EQ(c.PL_PRICE(1, 1), 10000);
    EXPECT_EQ(c.PL_SPEED_INDEX(1, 1), 88);
    EXPECT_EQ(c.PL_TIME(1, 2), 7040);
    EXPECT_EQ(c.PL_SPEED_INDEX(1, 2), -1);
    EXPECT_EQ(c.PL_TRACK(1, 3), -1);
    EXPECT_EQ(c.PL_DATE(1, 4), -1);
    EXPECT_EQ(c.PL_LENGTHS(1, 4), 250);
    EXPECT_EQ(last_record_line(), 8);
}

TEST_F(RaceFile, ARefusedFileNamesTheLineThatCouldNotBeRead) {
    const std::string h = HEADER, e = ENTRY, p = PACELINE, r = ENTRY_RESULT, rr = RACE_RESULT;
    const struct {
        std::string text;
        int32_t line;
    } cases[] = {
        {lines({h, with(e, 1, "  0"), p, r, rr}), 2},
        {lines({h, e, with(p, 20, "A"), r, rr}), 3},
        {lines({h, e, p, r}), 5},                                 // one past the end
        {lines({h, e, p, r, rr}) + std::string(70000, '\n'), 0},  // refused before any record
    };
    for (const auto& c : cases) {
        write_text("bad", c.text);
        EXPECT_EQ(read_card("bad"), 1);
        // Lines count from 1. A file that ends too early names the line that should have come
        // next, 5 after four records, and 0 means that no record was looked at.
        EXPECT_EQ(last_record_line(), c.line);
    }
}

TEST_F(RaceFile, OpenFailures) {
    RACE_CARD.TODAY_TRACK = "BEL";
    EXPECT_EQ(read_card("no such file"), -1);
    // A file that cannot be opened must leave the race in memory as it was.
    EXPECT_EQ(RACE_CARD.TODAY_TRACK, TrackCode("BEL"));
    EXPECT_EQ(write_card("no/such/directory/race"), 1);

    // Nothing but a regular file is read: a FIFO would block, a device never end.
    std::filesystem::create_directory("folder");
    ASSERT_EQ(::mkfifo("fifo", 0600), 0);
    // Read as ordinary input, /dev/null would look like an empty file and give 1; it has to be
    // turned away at opening with -1 instead.
    for (const char* name : {"folder", "fifo", "/dev/zero", "/dev/null"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(read_card(name), -1);
        EXPECT_FALSE(util::unit_is_open(1));
    }
}

TEST(RaceFileName, ConstructsAndDecomposes) {
    struct Case {
        const char* track;
        int32_t date;
        int32_t race;
        const char* name;
    };
    // Blanks in the track become underscores, the date is padded with zeros to five digits and the
    // race to two, and values not given become x's. A blank track is written as X, so the name has
    // 11 characters in every case.
    const Case cases[] = {{"   ", -1, -1, "X__xxxxx.xx"},
                          {"SA ", 34152, 5, "SA_34152.05"},
                          {"AQU", 1, 10, "AQU00001.10"},
                          {"C  ", -1, 7, "C__xxxxx.07"}};
    for (const Case& c : cases) {
        RACE_CARD.TODAY_TRACK = c.track;
        RACE_CARD.TODAY_DATE = c.date;
        RACE_CARD.RACE_NUMBER = c.race;
        // Filled to its full 14 characters, so the three after the name show whether they were
        // blanked.
        util::Text<14> name("garbage garbag");
        CONSTRUCT_FILE_NAME(name);
        EXPECT_EQ(name.view(), std::string(c.name) + "   ");

        DECOMPOSE_FILE_NAME(name);
        // The X of a blank track cannot be told from a track called X, so it comes back as X and
        // not as blanks.
        EXPECT_EQ(RACE_CARD.TODAY_TRACK, TrackCode(c.track[0] == ' ' ? "X" : c.track)) << c.name;
        EXPECT_EQ(RACE_CARD.TODAY_DATE, c.date) << c.name;
        EXPECT_EQ(RACE_CARD.RACE_NUMBER, c.race) << c.name;
    }
}

// The header's fields are read plain in the writer's layout: wherever that reading takes a field,
// it gives what the exact rules give; the rest is left to them.
TEST(RaceFileFields, PlainWideFieldsReadAsTheExactRulesReadThem) {
    struct Case {
        const char* text;
        bool plain;
    };
    const Case cases[] = {
        {"    20270102", true},  {"           7", true},  {"          -1", true},
        {"            ", true},  {"    99999999", true},  {"   120270102", false},
        {"1           ", false}, {"         -12", false}, {"        7   ", false},
        {"      1 2   ", false}, {"       \t  5", false}, {"    -1      ", false}};
    for (const Case& c : cases) {
        int32_t plain_value = -99;
        const bool plain =
            plain::padded_fields<12>(c.text, std::span<int32_t, 1>(&plain_value, 1)) == 0;
        EXPECT_EQ(plain, c.plain) << '"' << c.text << '"';
        int32_t exact = 0;
        if (plain) {
            EXPECT_TRUE(record::get_integer(util::TextView(c.text), 1, 12, exact));
            EXPECT_EQ(plain_value, exact) << '"' << c.text << '"';
        }
    }
}

}  // namespace
}  // namespace dorb::card
