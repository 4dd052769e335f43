// The numbers of a card's fields: the short whole numbers most fields hold and everything else.

#include "import/field_values.h"

#include <gtest/gtest.h>

#include <string>

namespace dorb::import {
namespace {

// Both readers run on each row and must agree on the kind of field. They treat decimals
// differently: the whole number rounds to the nearest, halves away from zero, so 2.5 gives 3 and
// -2.5 gives -3, while thousandths drop what follows the third decimal, so 2.4999 gives 2499 and
// not 2500.
TEST(FieldValues, NumbersReadWholeAndInThousandths) {
    const struct {
        std::string field;
        Reading reading;
        int64_t whole;        // when a number
        // Fifteen nines still fit an int64_t once multiplied by 1000. Sixteen would come to about
        // 10^19, past the limit of about 9.2 x 10^18, and that field must be invalid.
        int64_t thousandths;  // likewise
    } cases[] = {
        {"", Reading::empty, 0, 0},
        {" \t ", Reading::empty, 0, 0},
        {"0", Reading::number, 0, 0},
        {"7", Reading::number, 7, 7000},
        {"007", Reading::number, 7, 7000},
        {"123456789", Reading::number, 123456789, 123456789000},
        {"1234567890", Reading::number, 1234567890, 1234567890000},
        {"999999999999999", Reading::number, 999999999999999, 999999999999999000},
        {"9999999999999999", Reading::invalid, 0, 0},
        {" 12 ", Reading::number, 12, 12000},
        {"\t3", Reading::number, 3, 3000},
        {"-5", Reading::number, -5, -5000},
        {"+5", Reading::number, 5, 5000},
        {"-1", Reading::number, -1, -1000},
        {"2.4999", Reading::number, 2, 2499},
        {"101.895", Reading::number, 102, 101895},
        {"0.095", Reading::number, 0, 95},
        {"2.5", Reading::number, 3, 2500},
        {"-2.5", Reading::number, -3, -2500},
        {"5.", Reading::number, 5, 5000},
        {".5", Reading::number, 1, 500},
        {"-.4", Reading::number, 0, -400},
        {"-", Reading::invalid, 0, 0},
        {".", Reading::invalid, 0, 0},
        {"1e5", Reading::invalid, 0, 0},
        {"12x", Reading::invalid, 0, 0},
        {"x", Reading::invalid, 0, 0},
        {"1 2", Reading::invalid, 0, 0},
        {"1.2.3", Reading::invalid, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.field + "'");
        // No row expects -99, so a reader that reports a number without storing it fails too.
        int64_t whole = -99;
        int64_t thousandths = -99;
        EXPECT_EQ(read_whole(c.field, whole), c.reading);
        EXPECT_EQ(read_thousandths(c.field, thousandths), c.reading);
        if (c.reading == Reading::number) {
            EXPECT_EQ(whole, c.whole);
            EXPECT_EQ(thousandths, c.thousandths);
        } else {
            // An empty or invalid field must leave the caller's variable untouched; the zeros in
            // those rows are filler and are not compared.
            EXPECT_EQ(whole, -99);
            EXPECT_EQ(thousandths, -99);
        }
    }
}

// Blanks at the ends are dropped before the digits are counted, so "2025092 " fails although it is
// eight characters wide. The day must exist in its year: 29 February passes in 2024 but not in
// 2023.
TEST(FieldValues, DatesNameARealDay) {
    const struct {
        std::string field;
        Reading reading;
        CalendarDate date;  // when a number
    } cases[] = {
        {"20250925", Reading::number, {2025, 9, 25}},
        {" 20250925\t", Reading::number, {2025, 9, 25}},
        {"20240229", Reading::number, {2024, 2, 29}},
        {"19000101", Reading::number, {1900, 1, 1}},
        {"", Reading::empty, {}},
        {"        ", Reading::empty, {}},
        {"2025092 ", Reading::invalid, {}},
        {" 2025092", Reading::invalid, {}},
        {"2025 925", Reading::invalid, {}},
        {"20230229", Reading::invalid, {}},
        {"20251301", Reading::invalid, {}},
        {"18991231", Reading::invalid, {}},
        {"202509251", Reading::invalid, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("'" + c.field + "'");
        CalendarDate date{-1, -1, -1};
        EXPECT_EQ(read_date(c.field, date), c.reading);
        // A row's date counts only for a number; otherwise the -1s set above must survive.
        const CalendarDate expected =
            c.reading == Reading::number ? c.date : CalendarDate{-1, -1, -1};
        EXPECT_EQ(date.year, expected.year);
        EXPECT_EQ(date.month, expected.month);
        EXPECT_EQ(date.day, expected.day);
    }
}

}  // namespace
}  // namespace dorb::import
