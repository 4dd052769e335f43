// Single card lines mapped to the race card, rule by rule.

#include "import/race_mapping.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "card/race_card.h"
#include "card/race_class.h"

namespace dorb::import {
namespace {

using card::MISSING;
using card::RACE_CARD;

using Fields = std::map<int32_t, std::string>;

// One horse at post 1 of race 1 at CD on 2025-09-25, with past race 1 run on 2025-09-01, and
// the given fields on top.
void map_line(const Fields& given, std::vector<Warning>& warnings) {
    Fields fields = {{1, "CD"}, {2, "20250925"},     {3, "1"},
                     {4, "1"},  {45, "\"A HORSE\""}, {256, "20250901"}};
    // Given fields go in last, so they replace a default of the same number.
    for (const auto& [number, value] : given) fields[number] = value;
    std::string line;
    // The map is sorted, so its last key is the highest field in use. Each number up to it gets
    // its place, and those without an entry stay empty between commas: a row giving field 1036
    // makes a line with 1035 commas.
    for (int32_t number = 1; number <= fields.rbegin()->first; ++number) {
        if (number > 1) line += ',';
        const auto at = fields.find(number);
        if (at != fields.end()) line += at->second;
    }
    Card card;
    CardError error;
    // Stops here if the line is refused, before a race is taken from the card. ASSERT_TRUE needs a
    // function returning void, hence the warnings parameter.
    ASSERT_TRUE(card.parse(util::FileBytes(line + "\n"), error)) << error.reason;
    map_race(card.races().front(), warnings);
}

TEST(RaceMapping, RulesThatCanGoWrong) {
    const struct {
        const char* what;
        Fields fields;
        // Called only after the row's line is mapped, since it reads the shared RACE_CARD. The row
        // expecting no time follows one that set the same PL_TIME to 10180, so a value left over
        // from the row before would fail it.
        int32_t (*value)();
        // Lengths and times are in hundredths: 9975 is 99 3/4 lengths and 10180 is 101.8 seconds.
        // Distances are in yards and move to a listed one within reach: 610 goes 50 yards to 660,
        // but 1705 is 55 away and gives MISSING. Ages count from the card's year, so 99 means 1999
        // and 2025 - 1999 = 26.
        int32_t expected;
    } cases[] = {
        // A value is rounded once: a third decimal must not push it over a band or a fifth.
        {"0.095 lengths is a nose",
         {{616, "2"}, {746, "0.095"}},
         [] { return RACE_CARD.PL_LENGTHS(1, 1); },
         6},
        {"0.195 lengths is a head",
         {{616, "2"}, {746, "0.195"}},
         [] { return RACE_CARD.PL_LENGTHS(1, 1); },
         15},
        {"1:41.895 is 1:41.8", {{1036, "101.895"}}, [] { return RACE_CARD.PL_TIME(1, 1); }, 10180},
        {"0.05 seconds is no time",
         {{1036, "0.05"}},
         [] { return RACE_CARD.PL_TIME(1, 1); },
         MISSING},
        {"1 5/8 lengths less a hair is 1 1/2",
         {{616, "3"}, {746, "1.6249"}},
         [] { return RACE_CARD.PL_LENGTHS(1, 1); },
         150},
        {"150 lengths held at 99 3/4",
         {{616, "9"}, {746, "150"}},
         [] { return RACE_CARD.PL_LENGTHS(1, 1); },
         9975},
        {"1815 yards: the shorter on a tie",
         {{6, "1815"}},
         [] { return RACE_CARD.TODAY_DISTANCE; },
         1800},
        {"610 yards: the shortest within reach",
         {{6, "610"}},
         [] { return RACE_CARD.TODAY_DISTANCE; },
         660},
        {"2690 yards: the longest within reach",
         {{6, "2690"}},
         [] { return RACE_CARD.TODAY_DISTANCE; },
         2640},
        {"1705 yards: 55 from the nearest",
         {{6, "1705"}},
         [] { return RACE_CARD.TODAY_DISTANCE; },
         MISSING},
        {"a five-year-old ridgling is a horse",
         {{46, "20"}, {49, "r"}},
         [] { return RACE_CARD.ENTRY_SEX(1); },
         1},
        {"born in 99: last century", {{46, "99"}}, [] { return RACE_CARD.ENTRY_AGE(1); }, 26},
        {"this year in the second block",
         {{85, "2024"}, {86, "3"}, {91, "2025"}, {92, "7"}},
         [] { return RACE_CARD.RECORD_STARTS(1, 1); },
         7},
        {"last year in the first block",
         {{85, "2024"}, {86, "3"}, {91, "2025"}, {92, "7"}},
         [] { return RACE_CARD.RECORD_STARTS(1, 2); },
         3},
        {"a speed rating above 999 gives way",
         {{856, "1000"}, {846, "95"}},
         [] { return RACE_CARD.PL_SPEED_INDEX(1, 1); },
         95},
    };
    for (const auto& c : cases) {
        // Fresh for each row; the warnings are collected but not checked here.
        std::vector<Warning> warnings;
        map_line(c.fields, warnings);
        EXPECT_EQ(c.value(), c.expected) << c.what;
    }
}

}  // namespace
}  // namespace dorb::import
