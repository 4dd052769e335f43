// Hostile cards: junk lines of every length, and many races. Each is read (or refused) at a
// cost in memory of a small multiple of its size, and in time in proportion to it.

#include <gtest/gtest.h>

#include <string>

#include "allocation_count.h"
#include "import/card_file.h"
#include "import/card_import.h"
#include "support/scratch_directory.h"

namespace dorb::import {
namespace {

constexpr std::size_t MEMORY_PER_BYTE = 16;
// What a run holds whatever the card: the race card's copies, buffers and a few race files.
constexpr std::size_t FIXED_MEMORY = 1u << 20;

std::string repeated(const std::string& line, std::size_t bytes) {
    std::string text;
    text.reserve(bytes + line.size());
    while (text.size() < bytes) text += line;
    return text;
}

std::string letters(int32_t n) {
    return {static_cast<char>('A' + n / 26 % 26), static_cast<char>('A' + n % 26)};
}

// One line per race: tracks AA..ZZ, two days, races 1..99.
std::string many_races(int32_t count) {
    std::string text;
    for (int32_t i = 0; i < count; ++i)
        text += letters(i / 99 % 676) + (i / 99 / 676 == 0 ? ",20250925," : ",20250926,") +
                std::to_string(i % 99 + 1) + ",1\n";
    return text;
}

TEST(HostileCard, MemoryStaysASmallMultipleOfTheCard) {
    constexpr std::size_t SIZE = 1u << 20;
    const struct {
        const char* what;
        std::string bytes;
        bool imported;
    } cases[] = {
        {"short junk lines", repeated("x\n", SIZE), false},
        {"empty fields up to the line's length",
         repeated("CD,20250925,1" + std::string(CARD_FIELDS + 200, ',') + "\n", SIZE), true},
        {"a junk line longer than any card line", std::string(MAX_LINE_BYTES + 1, 'x'), false},
        {"a race of short lines", repeated("CD,20250925,1,1\n", SIZE), true},
        {"blank lines then a bad one", repeated("\n", SIZE) + "CD,2025\n", false},
        {"many races", many_races(100'000), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScratchDirectory directory;
        test::write_text("card.DRF", c.bytes);
        test::reset_peak_allocation();
        Card card;
        CardError error;
        util::FileBytes bytes;
        ASSERT_TRUE(read_card_file("card.DRF", bytes, error));
        EXPECT_EQ(card.parse(std::move(bytes), error), c.imported) << error.reason;
        EXPECT_LE(test::peak_allocation(), MEMORY_PER_BYTE * c.bytes.size() + FIXED_MEMORY);
    }
}

}  // namespace
}  // namespace dorb::import
