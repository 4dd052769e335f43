/*
 * Checks how missing cells of a rating table are filled and how its columns are rescaled, each
 * column under its own code or method. Table lays the values out column after column, as both
 * routines take them, with entry numbers in the fourth column. The routines change the cells in
 * place, and expect_column then compares one column with the values worked out by hand.
 */
#include "card/rating_terms.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "card/race_card.h"

namespace dorb::card {
namespace {

constexpr float M = MISSING_REAL;
constexpr int32_t LDIM = 20;

// A table of up to three columns plus the key column (entry numbers 1..n), LDIM rows.
struct Table {
    // Row r of column c, both from 0, is at c * LDIM + r, so a column holds at most 20 rows
    // whatever number is in use.
    std::array<float, LDIM * 4> cells{};
    int32_t rows = 0;

    // The row count comes from the last column given, so columns must be of equal length. Tests
    // that start from an empty column set rows themselves.
    Table(std::initializer_list<std::initializer_list<float>> columns) {
        int32_t c = 0;
        for (const auto& column : columns) {
            int32_t r = 0;
            for (float v : column) cells[c * LDIM + r++] = v;
            rows = r;
            ++c;
        }
        for (int32_t r = 0; r < rows; ++r) cells[3 * LDIM + r] = static_cast<float>(r + 1);
    }
    // Takes the column number from 1, unlike the constructor's index, and returns only the rows in
    // use.
    std::vector<float> column(int32_t c) const {
        return {cells.begin() + (c - 1) * LDIM, cells.begin() + (c - 1) * LDIM + rows};
    }
};

// A size mismatch returns from this helper before anything is indexed. The missing marker must
// match exactly; computed values may differ by rounding.
void expect_column(const std::vector<float>& actual, const std::vector<float>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        if (expected[i] == M) {
            EXPECT_EQ(actual[i], M) << "row " << i + 1;
        } else {
            EXPECT_NEAR(actual[i], expected[i], 1e-4) << "row " << i + 1;
        }
    }
}

struct ReplaceCase {
    const char* name;
    int32_t code;
    std::vector<float> values;
    float replacement;
};

TEST(ReplaceMissingDatabaseTerms, FillsMissingCellsByCode) {
    // Small codes are tenths of a deviation added to the mean: for 2 and 4 the mean is 3 and the
    // deviation, dividing by n - 1, is 1.4142, so -5 gives 3 - 0.7071. With no value present, the
    // maximum and minimum come out as the extremes their searches would start from.
    const ReplaceCase cases[] = {
        {"mean", 0, {1, 2, M, 3}, 2.0f},
        {"half a deviation below the mean", -5, {2, 4, M}, 3.0f - 0.70710678f},
        {"one deviation above the mean", 10, {2, 4, M}, 3.0f + 1.4142136f},
        {"maximum", 21, {2, 7, M, 4}, 7.0f},
        {"minimum (odd code)", -21, {2, 7, M, 4}, 2.0f},
        {"zero (even code)", -22, {2, 7, M, 4}, 0.0f},
        {"one present value has no deviation", 10, {5, M}, 5.0f},
        {"no present value gives the mean 0", 10, {M, M}, 0.0f},
        {"no present value, maximum", 25, {M}, -1.0E38f},
        {"no present value, minimum", -23, {M}, 1.0E38f},
        // Single precision: the sum of squares cancels, leaving no deviation above the mean.
        {"one deviation above the mean, in float", 10, {10000, 10001, 10002, M}, 10001.0f},
        {"nothing missing, nothing filled", 21, {2, 7, 4}, 0.0f},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table t{{}};
        for (std::size_t r = 0; r < c.values.size(); ++r) t.cells[r] = c.values[r];
        t.rows = static_cast<int32_t>(c.values.size());
        const std::array<int32_t, 4> codes{c.code, -1, -1, -1};
        REPLACE_MISSING_DATABASE_TERMS(codes, LDIM, 4, t.rows, t.cells);
        std::vector<float> expected = c.values;
        for (float& v : expected)
            if (v == M) v = c.replacement;
        expect_column(t.column(1), expected);
    }
}

TEST(ReplaceMissingDatabaseTerms, LeavesCodeMinusOneAndRowsBeyondTheRaceAlone) {
    // Column 1 has code -1 and keeps its gap; column 2 has code 0 and gets the mean of 4 and 6,
    // which is 5.
    Table t{{M, 1, 3}, {M, 4, 6}};
    t.cells[LDIM + 3] = M;  // column 2, row 4: beyond the rows in use
    const std::array<int32_t, 4> codes{-1, 0, -1, -1};
    REPLACE_MISSING_DATABASE_TERMS(codes, LDIM, 4, 3, t.cells);
    expect_column(t.column(1), {M, 1, 3});
    expect_column(t.column(2), {5, 4, 6});
    EXPECT_EQ(t.cells[LDIM + 3], M);
}

struct ScaleCase {
    const char* name;
    int32_t method;
    std::vector<float> values;
    std::vector<float> scaled;
};

TEST(ScaleDatabaseTerms, TransformsPresentValuesByMethod) {
    // A rank is one more than the number of values strictly ahead, so ties share it: in 5, 9, 9, 1
    // with the largest first, both nines rank 1 and the 5 ranks 3. Unit scaling takes 4 between 2
    // and 6 to (4 - 2) / 4 = 0.5. Equal values give 0 where the spread would otherwise be a zero
    // divisor.
    const ScaleCase cases[] = {
        {"centre", 1, {1, M, 5}, {-2, M, 2}},
        {"z-scores", 2, {1, 2, M, 3}, {-1, 0, M, 1}},
        {"z-scores of equal values", 2, {4, 4}, {0, 0}},
        {"rank largest first", 3, {5, 9, 9, 1}, {3, 1, 1, 4}},
        {"rank smallest first", 4, {5, 9, 9, 1}, {2, 3, 3, 1}},
        {"subtract the maximum", 5, {2, M, 7}, {-5, M, 0}},
        {"subtract the minimum", 6, {2, M, 7}, {0, M, 5}},
        {"unit scaling", 7, {2, 4, M, 6}, {0, 0.5f, M, 1}},
        {"unit scaling of equal values", 7, {3, 3}, {0, 0}},
        {"no method", 0, {2, M, 7}, {2, M, 7}},
        {"unknown method", 8, {2, M, 7}, {2, M, 7}},
    };
    for (const ScaleCase& c : cases) {
        SCOPED_TRACE(c.name);
        Table t{{}};
        t.rows = static_cast<int32_t>(c.values.size());
        for (int32_t r = 0; r < t.rows; ++r) {
            t.cells[r] = c.values[r];
            t.cells[LDIM + r] = static_cast<float>(10 * (r + 1));  // a passenger column
            t.cells[3 * LDIM + r] = static_cast<float>(r + 1);
        }
        // Method 0 leaves the passenger column as it is, so its ascending tens would reveal rows
        // left in a different order by ranking.
        const std::array<int32_t, 4> methods{c.method, 0, 0, 0};
        SCALE_DATABASE_TERMS(4, methods, LDIM, 4, t.rows, t.cells);
        expect_column(t.column(1), c.scaled);
        std::vector<float> passengers;
        for (int32_t r = 1; r <= t.rows; ++r) passengers.push_back(10.0f * r);
        expect_column(t.column(2), passengers);
    }
}

TEST(ScaleDatabaseTerms, KeyColumnIsNeverScaled) {
    Table t{{5, 9, 1}};
    // Method 7 would turn the keys 1, 2, 3 into 0, 0.5, 1 if it were applied to the fourth column.
    const std::array<int32_t, 4> methods{3, 0, 0, 7};
    SCALE_DATABASE_TERMS(4, methods, LDIM, 4, 3, t.cells);
    expect_column(t.column(4), {1, 2, 3});
    expect_column(t.column(1), {2, 1, 3});
}

TEST(ScaleDatabaseTerms, EachColumnIsTransformedOnceByItsOwnMethod) {
    // Ranking two columns one after the other must rank each against its own rows.
    Table t{{5, 9, 1}, {30, 10, 20}, {2, 4, 6}};
    // Column 1 ranks the largest first, column 2 the smallest first, and column 3 is scaled to run
    // from 0 to 1.
    const std::array<int32_t, 4> methods{3, 4, 7, 0};
    SCALE_DATABASE_TERMS(4, methods, LDIM, 4, 3, t.cells);
    expect_column(t.column(1), {2, 1, 3});
    expect_column(t.column(2), {3, 1, 2});
    expect_column(t.column(3), {0, 0.5f, 1});
}

}  // namespace
}  // namespace dorb::card
