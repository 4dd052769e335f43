#include "util/tables.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <climits>
#include <cmath>
#include <limits>
#include <utility>

namespace dorb::util {
namespace {

constexpr float MISSING = -1.70141e+38f;

TEST(Tables, Interp) {
    EXPECT_FLOAT_EQ(INTERP(20, 10, 2, 1, 1.5f), 15);
    EXPECT_FLOAT_EQ(INTERP(20, 10, 3, 3, 7), 15);  // equal abscissae give the mean
    EXPECT_FLOAT_EQ(INTERP(20, 10, 2, 1, 3), 30);
}

TEST(Tables, LookupInterpolatesAndExtendsEitherWay) {
    const std::array<float, 3> up_x{1, 2, 4}, up_y{10, 20, 40};
    const std::array<float, 3> down_x{4, 2, 1}, down_y{40, 20, 10};
    struct Case {
        float x, y;
    } cases[] = {{3, 30}, {5, 50}, {0, 0}, {1, 10}, {2, 20}, {4, 40}, {1.5f, 15}};
    for (const Case& c : cases) {
        for (int32_t start : {0, 1, 2, 7, -3}) {
            int32_t hint = start;
            EXPECT_FLOAT_EQ(LOOKUP(hint, 3, up_y, up_x, c.x), c.y) << c.x << " hint " << start;
            EXPECT_TRUE(hint >= 1 && hint <= 2);
            hint = start;
            EXPECT_FLOAT_EQ(LOOKUP(hint, 3, down_y, down_x, c.x), c.y) << c.x << " hint " << start;
            EXPECT_TRUE(hint >= 1 && hint <= 2);
        }
    }
}

TEST(Tables, LookupOnTooShortATableStaysInside) {
    const std::array<float, 1> x{5}, y{7};
    int32_t hint = 0;
    EXPECT_FLOAT_EQ(LOOKUP(hint, 1, y, x, 9), 7);
    EXPECT_FLOAT_EQ(LOOKUP(hint, 3, y, x, 9), 7);  // n beyond the arrays is clipped to them
    EXPECT_FLOAT_EQ(LOOKUP(hint, 0, y, x, 9), 0);
}

TEST(Tables, XorderIsAStableRowSort) {
    // Two columns of a table with room for 5 rows: key, then the original row number.
    std::array<float, 10> table{3, 5, 5, 1, 99, 1, 2, 3, 4, 98};
    XORDER('D', 1, 5, 2, 4, table);
    EXPECT_EQ(table, (std::array<float, 10>{5, 5, 3, 1, 99, 2, 3, 1, 4, 98}));
    XORDER('A', 1, 5, 2, 4, table);
    EXPECT_EQ(table, (std::array<float, 10>{1, 3, 5, 5, 99, 4, 1, 2, 3, 98}));
}

// The rows land where a stable exchange sort puts them, for either direction, over ties, signed
// zeros and NaN keys (which no row moves past), and for a table wider than it is long.
TEST(Tables, XorderLeavesTheRowsAsAStableExchangeSort) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    constexpr std::size_t ROWS = 8;
    const std::array<float, ROWS> keys[] = {
        {4, 1, 4, 2, 1, 4, 3, 2},     {0.0f, -0.0f, 1, -0.0f, 0.0f, -1, 0.0f, 1},
        {5, NaN, 1, 3, NaN, 2, 9, 0}, {NaN, 2, 1, 3, 1, 2, NaN, NaN},
        {8, 7, 6, 5, 4, 3, 2, 1},     {MISSING, 3, MISSING, 3, 1, MISSING, 2, 1},
    };
    constexpr std::size_t COLUMNS = 20;  // the key, then the row number in every other column
    for (const auto& key : keys) {
        for (char direction : {'A', 'D'}) {
            std::array<float, ROWS * COLUMNS> table{};
            for (std::size_t i = 0; i < ROWS; ++i) {
                table[i] = key[i];
                for (std::size_t c = 1; c < COLUMNS; ++c)
                    table[c * ROWS + i] = static_cast<float>(i + 1);
            }
            std::array<float, ROWS> want_key = key;
            std::array<float, ROWS> want_row{1, 2, 3, 4, 5, 6, 7, 8};
            for (std::size_t pass = 1; pass < ROWS; ++pass) {
                for (std::size_t i = 0; i + pass < ROWS; ++i) {
                    const bool out = direction == 'D' ? want_key[i] < want_key[i + 1]
                                                      : want_key[i] > want_key[i + 1];
                    if (!out) continue;
                    std::swap(want_key[i], want_key[i + 1]);
                    std::swap(want_row[i], want_row[i + 1]);
                }
            }
            XORDER(direction, 1, ROWS, COLUMNS, ROWS, table);
            std::array<int32_t, ROWS> order{};
            order_of(direction, ROWS, key, order);
            for (std::size_t i = 0; i < ROWS; ++i) {
                EXPECT_EQ(std::bit_cast<uint32_t>(table[i]), std::bit_cast<uint32_t>(want_key[i]))
                    << direction << i;
                for (std::size_t c = 1; c < COLUMNS; ++c)
                    EXPECT_EQ(table[c * ROWS + i], want_row[i]) << direction << i << ' ' << c;
                EXPECT_EQ(order[i] + 1, want_row[i]) << direction << i;
            }
        }
    }
}

// A table XORDER refuses, too long to order, is read in the order it stands.
TEST(Tables, OrderOfTooManyRowsIsTheRowsAsTheyStand) {
    constexpr std::size_t ROWS = MOST_ORDERED_ROWS + 1;
    std::array<float, ROWS> keys{};
    for (std::size_t i = 0; i < ROWS; ++i) keys[i] = static_cast<float>(i);
    std::array<int32_t, ROWS> order{};
    order_of('D', static_cast<int32_t>(ROWS), keys, order);
    for (std::size_t i = 0; i < ROWS; ++i) EXPECT_EQ(order[i], static_cast<int32_t>(i));
}

TEST(Tables, OrderSortsIntegerRowsByAnyColumn) {
    std::array<int32_t, 6> table{1, 2, 3, 30, 10, 20};
    ORDER('A', 2, 3, 2, 3, table);
    EXPECT_EQ(table, (std::array<int32_t, 6>{2, 3, 1, 10, 20, 30}));
    ORDER('D', 1, 3, 2, 3, table);
    EXPECT_EQ(table, (std::array<int32_t, 6>{3, 2, 1, 20, 10, 30}));
}

TEST(Tables, ShapesOutsideTheStorageAreLeftAlone) {
    std::array<int32_t, 4> table{4, 3, 2, 1};
    const auto before = table;
    ORDER('A', 1, 2, 3, 2, table);  // 3 columns of 2 rows need 6 cells
    ORDER('A', 1, 2, 2, 3, table);  // more rows than the leading dimension
    ORDER('A', 3, 2, 2, 2, table);  // no such key column
    PRESET(7, 2, 3, 2, table);
    ZERO(1, 2, 2, table);
    EXPECT_EQ(table, before);
}

TEST(Tables, Rank) {
    struct Case {
        std::array<float, 4> in, out;
    } cases[] = {
        {{10, 10, 8, MISSING}, {1, 1, 3, MISSING}},
        {{MISSING, 5, 5, 4}, {MISSING, 1, 1, 3}},
        {{3, MISSING, 2, 1}, {1, MISSING, 2, 1}},  // ranking stops at a missing cell
        {{7, 7, 7, 7}, {1, 1, 1, 1}},
        {{9, 8, 7, 6}, {1, 2, 3, 4}},
    };
    for (Case& c : cases) {
        RANK(MISSING, 4, c.in);
        EXPECT_EQ(c.in, c.out);
    }
}

// Ranking in sorted order, each rank back in its own row: the same as ordering a table with its
// row numbers, ranking the sorted column and ordering it back, ties, signed zeros, NaNs and
// missing cells included.
TEST(Tables, RankInOrderMatchesOrderingTheRowsAndBack) {
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    const std::array<float, 5> columns[] = {
        {3, 5, 5, 1, 2},
        {MISSING, 4, 9, 4, MISSING},
        {7, 7, 7, 7, 7},
        {1, 2, 3, 4, 5},
        {2, MISSING, 8, MISSING, 8},
        {6, 5, 4, 3, 2},
        {0.0f, -0.0f, 1, -0.0f, MISSING},
        {NaN, 3, NaN, 1, 3},
        {MISSING, MISSING, 2, 2, 1},
        {4, NaN, MISSING, 9, 4},
    };
    for (const auto& column : columns) {
        for (char direction : {'A', 'D'}) {
            std::array<float, 10> table{};  // the column, then the row numbers
            for (std::size_t i = 0; i < 5; ++i) {
                table[i] = column[i];
                table[5 + i] = static_cast<float>(i + 1);
            }
            XORDER(direction, 1, 5, 2, 5, table);
            RANK(MISSING, 5, std::span<float>(table).first(5));
            XORDER('A', 2, 5, 2, 5, table);
            std::array<float, 5> ranked = column;
            rank_in_order(direction, MISSING, 5, ranked);
            for (std::size_t i = 0; i < 5; ++i)
                EXPECT_EQ(std::bit_cast<uint32_t>(ranked[i]), std::bit_cast<uint32_t>(table[i]))
                    << direction << i;
        }
    }
}

TEST(Tables, ScalingSkipsMissingCells) {
    struct Case {
        void (*scale)(float, int32_t, std::span<float>);
        std::array<float, 4> in, out;
    } cases[] = {
        {STANDARDIZE, {1, MISSING, 2, 3}, {-1, MISSING, 0, 1}},
        {STANDARDIZE, {4, 4, MISSING, MISSING}, {0, 0, MISSING, MISSING}},
        {STANDARDIZE, {MISSING, 6, MISSING, MISSING}, {MISSING, 0, MISSING, MISSING}},
        {CENTER, {1, MISSING, 2, 6}, {-2, MISSING, -1, 3}},
        {UNIT_SCALE, {2, 4, MISSING, 6}, {0, 0.5f, MISSING, 1}},
        {UNIT_SCALE, {3, MISSING, 3, 3}, {0, MISSING, 0, 0}},
    };
    for (Case& c : cases) {
        c.scale(MISSING, 4, c.in);
        for (std::size_t i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(c.in[i], c.out[i]) << i;
    }
    std::array<float, 2> all_missing{MISSING, MISSING};
    for (auto scale : {STANDARDIZE, CENTER, UNIT_SCALE, RANK}) scale(MISSING, 2, all_missing);
    EXPECT_EQ(all_missing, (std::array<float, 2>{MISSING, MISSING}));
}

// The statistics are doubles and each cell is rounded to float once: float steps, or a mean
// or deviation rounded to float first, each miss at least one of these cells.
TEST(Tables, ScalingRoundsEachCellOnceFromDouble) {
    struct Case {
        void (*scale)(float, int32_t, std::span<float>);
        std::array<float, 3> out;
    } cases[] = {
        {CENTER, {-0.233333334f, -0.133333325f, 0.366666645f}},
        {STANDARDIZE, {-0.725866199f, -0.414780676f, 1.14064682f}},
    };
    for (Case& c : cases) {
        std::array<float, 3> values{0.1f, 0.2f, 0.7f};
        c.scale(MISSING, 3, values);
        EXPECT_EQ(values, c.out);
    }
}

// Equal values are standardized without the sums: to what the sums give, bit for bit, over
// signed zeros, the largest reals, infinities and a lone NaN.
TEST(Tables, StandardizingEqualValuesGivesWhatTheSumsGive) {
    constexpr float BIG = std::numeric_limits<float>::max();
    constexpr float INF = std::numeric_limits<float>::infinity();
    constexpr float NaN = std::numeric_limits<float>::quiet_NaN();
    const auto by_the_sums = [](std::array<float, 4> v) {
        int32_t count = 0;
        double sum = 0.0, squares = 0.0;
        for (float x : v)
            if (x != MISSING) ++count, sum += x, squares += static_cast<double>(x) * x;
        const double mean = count >= 2 ? sum / count : 0.0;
        const double deviation =
            count >= 2 ? std::sqrt((squares - sum * sum / count) / (count - 1)) : 0.0;
        for (float& x : v)
            if (x != MISSING)
                x = deviation > 0.0 ? static_cast<float>((x - mean) / deviation) : 0.0f;
        return v;
    };
    const std::array<float, 4> cases[] = {
        {5, 5, MISSING, 5},
        {0.0f, -0.0f, MISSING, -0.0f},
        {BIG, BIG, BIG, BIG},
        {-BIG, MISSING, -BIG, -BIG},
        {INF, INF, MISSING, INF},
        {0.1f, 0.1f, 0.1f, 0.1f},
        {MISSING, NaN, MISSING, MISSING},
        {MISSING, MISSING, 3, MISSING},
        {2, 2, 2, 3},
    };
    for (const auto& c : cases) {
        std::array<float, 4> got = c;
        STANDARDIZE(MISSING, 4, got);
        const std::array<float, 4> want = by_the_sums(c);
        for (std::size_t i = 0; i < 4; ++i)
            EXPECT_EQ(std::bit_cast<uint32_t>(got[i]), std::bit_cast<uint32_t>(want[i]))
                << c[0] << ' ' << i;
    }
}

TEST(Tables, Pct) {
    float percent = -1;
    PCT(0, 5, percent);
    EXPECT_FLOAT_EQ(percent, 0);
    PCT(8, 2, percent);
    EXPECT_FLOAT_EQ(percent, 25);
}

TEST(Tables, PresetAndZeroTouchOnlyTheUsedCells) {
    std::array<float, 6> table{};
    table.fill(9);
    PRESET(1.5f, 3, 2, 2, table);
    EXPECT_EQ(table, (std::array<float, 6>{1.5f, 1.5f, 9, 1.5f, 1.5f, 9}));
    ZERO(3, 1, 3, table);
    EXPECT_EQ(table, (std::array<float, 6>{0, 0, 0, 1.5f, 1.5f, 9}));
    std::array<int32_t, 4> integers{5, 5, 5, 5};
    ZERO(2, 2, 1, integers);
    EXPECT_EQ(integers, (std::array<int32_t, 4>{0, 5, 0, 5}));
}

TEST(Tables, Sizint) {
    struct Case {
        int32_t n, width;
    } cases[] = {{0, 1},   {9, 1},  {10, 2},         {999, 3},
                 {-45, 3}, {-1, 2}, {INT32_MAX, 10}, {INT32_MIN, 11}};
    for (const Case& c : cases) {
        int32_t width = 0;
        SIZINT(width, c.n);
        EXPECT_EQ(width, c.width) << c.n;
    }
}

}  // namespace
}  // namespace dorb::util
