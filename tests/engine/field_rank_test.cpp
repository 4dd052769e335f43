#include "engine/field_rank.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <limits>
#include <random>

#include "util/tables.h"

namespace dorb::engine {
namespace {

using card::ENTRY_SLOTS;
using card::MISSING_REAL;
using Column = std::array<float, ENTRY_SLOTS>;

constexpr float INF = std::numeric_limits<float>::infinity();
constexpr float NAN_VALUE = std::numeric_limits<float>::quiet_NaN();

// The ranks counted are those of the sort, bit for bit, over every cell of the slots, and the
// order counted is the sort's, row for row over every slot: ties,
// missing values first, last or in between, values beyond the missing one, signed zeros,
// infinities, NaNs (ranked by the sort), whatever lies after the field, and counts outside it.
TEST(RankField, AsTheSortRanks) {
    // Values below MISSING_REAL too, which rank behind the missing ones largest first.
    const float values[] = {0.0f,  MISSING_REAL, -3.0e38f, MISSING_REAL, 1.0f,    -INF, 1.0f,
                            -0.0f, 2.0f,         -1.0f,    0.25f,        3.0e38f, INF,  1e-45f};
    const int32_t counts[] = {-3, 0, 1, 2, 3, 4, 5, 7, 8, 9, 10, 12, 13, 16, 17, 19, 20, 25};
    std::mt19937 random(26);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(values) - 1);
    std::uniform_int_distribution<std::size_t> pick_slot(0, ENTRY_SLOTS - 1);
    for (int32_t trial = 0; trial < 4000; ++trial) {
        // Values from a narrow window of the list make ties and runs of missing values common.
        // Now and then from the whole list.
        const std::size_t spread =
            trial % 7 == 0 ? std::size(values) : 2 + static_cast<std::size_t>(trial) % 6;
        const std::size_t offset =
            static_cast<std::size_t>(trial / 6) % (std::size(values) - spread + 1);
        for (const int32_t n : counts) {
            for (const char direction : {'D', 'A'}) {
                Column cells;
                for (float& cell : cells) cell = values[offset + pick(random) % spread];
                // Every so often a NaN, ranked by the sort.
                if (trial % 8 == 0) cells[pick_slot(random)] = NAN_VALUE;
                std::array<int32_t, ENTRY_SLOTS> expected_order;
                expected_order.fill(-7);
                std::array<int32_t, ENTRY_SLOTS> order = expected_order;
                util::order_of(direction, n, cells, expected_order);
                order_field(direction, n, cells, order);
                ASSERT_EQ(order, expected_order) << "direction " << direction << ", n " << n;
                Column expected = cells;
                util::rank_in_order(direction, MISSING_REAL, n, expected);
                const Column given = cells;
                rank_field(direction, n, cells);
                for (int32_t i = 0; i < ENTRY_SLOTS; ++i)
                    ASSERT_EQ(std::bit_cast<uint32_t>(cells[i]),
                              std::bit_cast<uint32_t>(expected[i]))
                        << "direction " << direction << ", n " << n << ", cell " << i << ", given "
                        << given[i];
            }
        }
    }
}

TEST(RankField, TiesShareARankAndMissingValuesStay) {
    Column cells{};
    cells[0] = 5.0f;
    cells[1] = MISSING_REAL;
    cells[2] = 7.0f;
    cells[3] = 5.0f;
    cells[4] = 9.0f;
    rank_field('D', 5, cells);
    EXPECT_EQ(cells[0], 3.0f);
    EXPECT_EQ(cells[1], MISSING_REAL);
    EXPECT_EQ(cells[2], 2.0f);
    EXPECT_EQ(cells[3], 3.0f);
    EXPECT_EQ(cells[4], 1.0f);
    EXPECT_EQ(cells[5], 0.0f);
}

}  // namespace
}  // namespace dorb::engine
