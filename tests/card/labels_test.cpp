/*
 * Checks how stored codes and numbers turn into the fixed-width texts of the form, and how
 * compound values split into parts and join again. The label functions write into a text the
 * caller supplies and must replace its old contents to the end, which is why several tests fill it
 * with junk first. A value of -1 means not given and shows as blanks, while 0 is an ordinary
 * number wherever a number is shown.
 */
#include "card/labels.h"

#include <gtest/gtest.h>

#include <string>

#include "util/dates.h"

namespace dorb::card {
namespace {

using LabelFunction = void (*)(util::TextRef, int32_t);

// One row pairs a label function with an input; the kind serves just to tell failures apart.
struct LabelCase {
    const char* kind;
    LabelFunction label;
    int32_t value;
    std::string expected;
};

class ListLabels : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ListLabels, GiveTheFormPaddedToTheText) {
    const LabelCase& c = GetParam();
    // A label that wrote just its letters would leave "Harbage!" for "H", so the padding is
    // checked as well.
    util::Text<8> text("garbage!");
    c.label(text, c.value);
    // An expected text may have at most 8 characters, or the unsigned subtraction would wrap.
    EXPECT_EQ(std::string(text.view()), c.expected + std::string(8 - c.expected.size(), ' '))
        << c.kind << " " << c.value;
}

// Distances are yards at 220 to the furlong: 770 is three and a half, and 1760 a mile. Times are
// hundredths of a second: 7040 is 70.40 seconds, a minute, 10 seconds and two fifths. Lengths are
// hundredths too, so 1275 is 12 3/4, but 6, 15 and 20 stand for the short margins. A distance
// outside the table is blank, and 100 lengths no longer fit two digits and give asterisks.
INSTANTIATE_TEST_SUITE_P(
    AllKinds, ListLabels,
    ::testing::Values(
        LabelCase{"sex", LABEL_SEX, 1, "H"}, LabelCase{"sex", LABEL_SEX, 5, "F"},
        LabelCase{"sex", LABEL_SEX, 0, " "}, LabelCase{"sex", LABEL_SEX, -1, " "},
        LabelCase{"condition", LABEL_TRACK_CONDITION, 1, "Fst"},
        LabelCase{"condition", LABEL_TRACK_CONDITION, 0, "Off"},
        LabelCase{"condition", LABEL_TRACK_CONDITION, -1, "   "},
        LabelCase{"condition", LABEL_TRACK_CONDITION, 2, "   "},
        LabelCase{"age", LABEL_AGE_GROUP, 1, "2 "}, LabelCase{"age", LABEL_AGE_GROUP, 2, "3 "},
        LabelCase{"age", LABEL_AGE_GROUP, 4, "4+"}, LabelCase{"age", LABEL_AGE_GROUP, 5, "  "},
        LabelCase{"class", LABEL_CLASS, 1, "Mdn "}, LabelCase{"class", LABEL_CLASS, 6, "DbyT"},
        LabelCase{"class", LABEL_CLASS, 10, "Stk "}, LabelCase{"class", LABEL_CLASS, 11, "    "},
        LabelCase{"distance", LABEL_DISTANCE, 660, "3 f.  "},
        LabelCase{"distance", LABEL_DISTANCE, 770, "3\xAB f. "},
        LabelCase{"distance", LABEL_DISTANCE, 1650, "7\xAB f. "},
        LabelCase{"distance", LABEL_DISTANCE, 1760, "1 mile"},
        LabelCase{"distance", LABEL_DISTANCE, 1980, "1 1/8 "},
        LabelCase{"distance", LABEL_DISTANCE, 2640, "1 1/2 "},
        LabelCase{"distance", LABEL_DISTANCE, 1000, "      "},
        LabelCase{"distance", LABEL_DISTANCE, -1, "      "},
        LabelCase{"time", LABEL_TIME, 7040, "1:10.2"},
        LabelCase{"time", LABEL_TIME, 5980, "0:59.4"}, LabelCase{"time", LABEL_TIME, -1, "      "},
        LabelCase{"lengths", LABEL_LENGTHS, 6, "No    "},
        LabelCase{"lengths", LABEL_LENGTHS, 15, "Hd    "},
        LabelCase{"lengths", LABEL_LENGTHS, 20, "Nk    "},
        LabelCase{"lengths", LABEL_LENGTHS, 250, " 2 1/2"},
        LabelCase{"lengths", LABEL_LENGTHS, 50, " 0 1/2"},
        LabelCase{"lengths", LABEL_LENGTHS, 1275, "12 3/4"},
        LabelCase{"lengths", LABEL_LENGTHS, 10000, "**    "},
        LabelCase{"lengths", LABEL_LENGTHS, -1, "      "}));

TEST(DistanceTable, HoldsTheStandardDistancesInSteppingOrder) {
    EXPECT_EQ(DISTANCE_TABLE.SIZE, 21);
    EXPECT_EQ(DISTANCE_TABLE.code_at(1), 660);
    EXPECT_EQ(DISTANCE_TABLE.code_at(21), 2640);
    // Strictly rising codes also mean that no distance is listed twice.
    for (int32_t i = 2; i <= DISTANCE_TABLE.SIZE; ++i)
        EXPECT_LT(DISTANCE_TABLE.code_at(i - 1), DISTANCE_TABLE.code_at(i));
    EXPECT_EQ(DISTANCE_TABLE.index_of(1830), 13);
    // Positions start at 1, which leaves 0 free to mean not found; a position outside 1 to 21
    // gives -1 in turn.
    EXPECT_EQ(DISTANCE_TABLE.index_of(1000), 0);
    EXPECT_EQ(DISTANCE_TABLE.code_at(0), -1);
    EXPECT_EQ(DISTANCE_TABLE.code_at(22), -1);
}

TEST(LabelValue, RightAlignsWithinTheWidthAndBlanksMissing) {
    struct Case {
        int32_t width;
        int32_t value;
        const char* expected;  // in a 12-character text
    };
    // A number too wide for its field becomes asterisks: 123 in 2 columns. Only -1 counts as
    // missing, so -5 is printed. Asked for a width of 12, the 7 still ends in column 10, and a
    // width of 0 writes no digit but blanks the text.
    const Case cases[] = {{4, 25, "  25        "}, {3, 0, "  0         "},
                          {3, -1, "            "}, {2, 123, "**          "},
                          {3, -5, " -5         "}, {12, 7, "         7  "},
                          {0, 7, "            "}};
    for (const Case& c : cases) {
        util::Text<12> text("xxxxxxxxxxxx");
        LABEL_VALUE(text, c.width, c.value);
        EXPECT_EQ(text.view(), c.expected) << c.width << " " << c.value;
    }
}

TEST(LabelDate, ShowsMonthDayYearOrBlanks) {
    int32_t date = 0;
    int32_t year = 93, month = 7, day = 4;
    util::DATEED(date, year, month, day, util::DATEED_ENCODE);
    util::Text<10> text;
    LABEL_DATE(text, date);
    // The month is padded with a blank, the day and year with a zero.
    EXPECT_EQ(text.view(), " 7/04/93  ");
    LABEL_DATE(text, -1);
    EXPECT_EQ(text.view(), "          ");

    util::Text<DATE_WIDTH> form;
    date_form(form, decode_date(-1));
    // The form keeps its slashes when the date is missing, unlike LABEL_DATE, which blanks
    // everything.
    EXPECT_EQ(form.view(), "  /  /  ");
    date_form(form, {12, 31, 0});
    EXPECT_EQ(form.view(), "12/31/00");
}

TEST(LabelDate, PartsOfEveryWidthFillTheirPlaces) {
    // Each part is handled alone: 100 overflows to asterisks and -1 blanks its own two places,
    // while the other parts still show. Zero is a number here, not a missing part.
    const struct {
        DateParts parts;
        const char* expected;
    } cases[] = {
        {{1, 9, 5}, " 1/09/05"},   {{10, 10, 99}, "10/10/99"}, {{0, 0, 0}, " 0/00/00"},
        {{100, 5, 7}, "**/05/07"}, {{-5, 1, 1}, "-5/01/01"},   {{3, -1, 123}, " 3/  /**"},
    };
    for (const auto& c : cases) {
        util::Text<DATE_WIDTH> form;
        date_form(form, c.parts);
        EXPECT_EQ(form.view(), c.expected);
    }
}

TEST(CompoundParts, DecodeAndEncodeBackToTheStoredValue) {
    const TimeParts time = decode_time(7040);
    EXPECT_EQ(time.minutes, 1);
    EXPECT_EQ(time.seconds, 10);
    EXPECT_EQ(time.fifths, 2);
    EXPECT_EQ(encode_time(time), 7040);
    EXPECT_EQ(decode_time(-1).minutes, -1);

    // The first three are the short margins; the others are steps of a quarter length up to 99
    // 3/4, the most that two digits hold.
    for (int32_t lengths : {6, 15, 20, 25, 75, 100, 250, 9975}) {
        EXPECT_EQ(encode_lengths(decode_lengths(lengths)), lengths) << lengths;
    }
    const LengthsParts neck = decode_lengths(20);
    // 20 is a neck and not a fifth of a length: the kind carries it and the quarters stay 0.
    EXPECT_EQ(neck.kind, MARGIN_NECK);
    EXPECT_EQ(neck.quarters, 0);
    const LengthsParts none = decode_lengths(-1);
    EXPECT_EQ(none.kind, MARGIN_NONE);
    EXPECT_EQ(none.quarters, 0);
}

}  // namespace
}  // namespace dorb::card
