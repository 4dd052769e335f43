// The fixed layouts of the predicted order and of the signed past-race fields.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "card/race_card.h"
#include "predict/listing_line.h"
#include "predict/number_fields.h"
#include "util/text_utils.h"

namespace dorb::predict {
namespace {

// The reference for the fixed-width writers: a field of any width, written by the digits alone.
void put_number_any_width(util::TextRef field, int32_t value, bool plus_sign) {
    char* const begin = field.data();
    char* const out = digits_leftwards(begin, begin + field.size(), value, plus_sign);
    if (out == nullptr) {
        util::fill_short(begin, field.size(), '*');
        return;
    }
    util::fill_short(begin, static_cast<std::size_t>(out - begin), util::BLANK);
}

void put_integer(util::TextRef field, int32_t value) {
    put_number_any_width(field, value, false);
}

void put_signed(util::TextRef field, int32_t value) {
    put_number_any_width(field, value, true);
}

constexpr float NOT_SHOWN = -999999.0F;

std::string trimmed(const Line& line) {
    return std::string(line.view().substr(0, static_cast<std::size_t>(util::STRLEN(line))));
}

struct RankedCase {
    const char* what;
    int32_t post;
    const char* name;
    ListedValues values;
    ValueFlags flags;
    int32_t finish;
    const char* expected;
};

class RankedLine : public ::testing::TestWithParam<RankedCase> {};

TEST_P(RankedLine, FollowsTheLayout) {
    const RankedCase& c = GetParam();
    Line line;
    ranked_line(line, c.post, c.name, c.values, c.flags, c.finish);
    EXPECT_EQ(trimmed(line), c.expected);
    // The log knows where the line ends without a search.
    EXPECT_EQ(std::string(logged_listing(line).view()), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RankedLine,
    ::testing::Values(
        // Halves round away from zero (45.5 -> 46, 412.5 -> 413); a proven value of 1 is one mark.
        RankedCase{"every mark and a win",
                   3,
                   "Alpha Star",
                   {4321.4F, 1.0F, 45.5F, 1000.4F, 412.5F},
                   {true, true, true},
                   1,
                   "    3.  Alpha Star           ( 4321)!   ( ! )    ( 46)!   (1000)!  -> 413 (W)"},
        // 123456 dollars in thousands; a proven value of 0 is not shown; a missing speed figure.
        RankedCase{"class in thousands",
                   7,
                   "Bold Runner",
                   {123456.0F, 0.0F, 0.0F, card::MISSING_REAL, 300.0F},
                   {},
                   2,
                   "    7.  Bold Runner          ( 123k)    (   )    (  0)    (****)   -> 300 (P)"},
        RankedCase{"first-time starter",
                   20,
                   "Quiet Lady",
                   {NOT_SHOWN, NOT_SHOWN, NOT_SHOWN, NOT_SHOWN, NOT_SHOWN},
                   {},
                   -1,
                   "   20.  Quiet Lady           (*****)    (***)    (***)    (****)   ->****"},
        // 99999 still fits; 1000 percent does not; -0.5 rounds to -1.
        RankedCase{
            "edges of the fields",
            1,
            "Zed",
            {99999.0F, 2.0F, 999.6F, 980.4F, -0.5F},
            {},
            3,
            "    1.  Zed                  (99999)    (!!!)    (***)    ( 980)   ->  -1 (S)"}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name)
            if (ch == ' ' || ch == '-') ch = '_';
        return name;
    });

TEST(ClassField, ShowsRoundedValuesAbove99999InThousands) {
    struct Case {
        float value;
        const char* expected;
    };
    // The dollars are rounded before they are compared and again to thousands.
    const Case cases[] = {
        {99999.4F, "(99999)"},  {99999.5F, "( 100k)"},   {100499.4F, "( 100k)"},
        {100499.6F, "( 101k)"}, {9999499.0F, "(9999k)"}, {9999500.0F, "(****k)"},
    };
    for (const Case& c : cases) {
        Line line;
        ranked_line(line, 1, "Zed", {c.value, 0.0F, 0.0F, 0.0F, 0.0F}, {}, -1);
        EXPECT_EQ(std::string(line.view().substr(29, 7)), c.expected) << c.value;
    }
}

TEST(ScratchedLine, StopsAfterTheName) {
    Line line;
    scratched_line(line, 12);
    EXPECT_EQ(trimmed(line), "   12.  <scratch>");
    for (const int32_t post : {1, 12, 100, -1}) {
        scratched_line(line, post);
        EXPECT_EQ(std::string(logged_listing(line).view()), trimmed(line)) << post;
    }
}

TEST(SignedField, ShowsEverySignAndAsterisksWhenFull) {
    struct Case {
        int32_t width;
        int32_t value;
        const char* expected;
    };
    const Case cases[] = {
        {5, 220, " +220"},   {5, 0, "   +0"},    {3, -4, " -4"},  {5, 9999, "+9999"},
        {5, 99999, "*****"}, {3, 999999, "***"}, {3, -99, "-99"}, {3, -100, "***"},
    };
    for (const Case& c : cases) {
        util::Text<5> field;
        put_signed(field.sub(1, static_cast<std::size_t>(c.width)), c.value);
        EXPECT_EQ(std::string(field.view().substr(0, static_cast<std::size_t>(c.width))),
                  c.expected)
            << c.value;
    }
}

TEST(IntegerField, FormsWhatTheGeneralConversionForms) {
    // Every width a line uses and then some, values at each digit count's edges and the ends of
    // the range: the field's own writer and CVTINT agree byte for byte.
    const int32_t values[] = {0,    7,    9,     10,    99,        100,       999,
                              1000, 9999, 10000, 99999, 999999,    -1,        -9,
                              -10,  -99,  -999,  -1000, INT32_MAX, INT32_MIN, 123456789};
    for (std::size_t width = 1; width <= 11; ++width) {
        for (const int32_t value : values) {
            util::Text<12> mine("############");
            util::Text<12> general("############");
            put_integer(mine.sub(1, width), value);
            util::CVTINT(general, 0, static_cast<int32_t>(width), value);
            ASSERT_EQ(mine.view(), general.view()) << width << " " << value;
        }
    }
}

// The fixed-width writer of the past-race fields against the general one, signed and not.
template <std::size_t WIDTH>
void expect_fixed_width_agrees(int32_t value) {
    for (const bool plus_sign : {false, true}) {
        util::Text<WIDTH> fixed("##########");
        util::Text<WIDTH> general("##########");
        put_number<WIDTH>(fixed.data(), value, plus_sign);
        if (plus_sign)
            put_signed(general, value);
        else
            put_integer(general, value);
        EXPECT_EQ(fixed.view(), general.view()) << WIDTH << " " << value << " " << plus_sign;
    }
}

TEST(IntegerField, FixedWidthsFormWhatAnyWidthForms) {
    for (const int32_t value : {0,    5,     9,     10,     42,    -7,     99,        100,
                                -99,  -100,  999,   -999,   1000,  -1000,  1007,      -1234,
                                9999, -9999, 10000, -10000, 99999, 999999, INT32_MAX, INT32_MIN}) {
        expect_fixed_width_agrees<1>(value);
        expect_fixed_width_agrees<2>(value);
        expect_fixed_width_agrees<3>(value);
        expect_fixed_width_agrees<4>(value);
        expect_fixed_width_agrees<5>(value);
        expect_fixed_width_agrees<6>(value);
    }
}

TEST(NearestInteger, RoundsHalvesAwayFromZeroAndSaturates) {
    EXPECT_EQ(nearest_integer(2.5F), 3);
    EXPECT_EQ(nearest_integer(-2.5F), -3);
    EXPECT_EQ(nearest_integer(-2.4F), -2);
    EXPECT_EQ(nearest_integer(card::MISSING_REAL), INT32_MIN);
    EXPECT_EQ(nearest_integer(3.0e9F), INT32_MAX);
}

TEST(NearestInteger, AgreesWithRoundingInDoublePrecision) {
    // Halves and their neighbours at every scale, up to where floats are whole numbers and the
    // ends of the 32-bit range; each sign.
    for (float whole = 1.0F; whole < 3.0e9F; whole *= 3.0F) {
        for (const float base : {whole, whole + 0.5F, whole - 0.5F}) {
            for (const float v : {base, std::nextafter(base, 0.0F), std::nextafter(base, 4e9F)}) {
                for (const float x : {v, -v}) {
                    const double r = std::round(static_cast<double>(x));
                    const int32_t expected = r <= INT32_MIN   ? INT32_MIN
                                             : r >= INT32_MAX ? INT32_MAX
                                                              : static_cast<int32_t>(r);
                    ASSERT_EQ(nearest_integer(x), expected) << x;
                }
            }
        }
    }
    EXPECT_EQ(nearest_integer(0.49999997F), 0);
    EXPECT_EQ(nearest_integer(-0.5F), -1);
    EXPECT_EQ(nearest_integer(2147483520.0F), 2147483520);
    EXPECT_EQ(nearest_integer(-2147483648.0F), INT32_MIN);
    EXPECT_EQ(nearest_integer(std::nanf("")), INT32_MIN);
}

}  // namespace
}  // namespace dorb::predict
