#pragma once
// A race file's card made from a chart race alone: the race's conditions, every starter, and
// each starter's past races from its earlier starts in the charts, by the rules a card import
// follows where the two meet.

#include <cstdint>
#include <string>
#include <vector>

#include "results/chart.h"
#include "results/horse_index.h"

namespace dorb::results {

// The values a chart race gives the card, both as today's race and as a past race.
struct RaceValues {
    int32_t distance = NOT_KNOWN;  // a standard distance
    int32_t class_code = NOT_KNOWN;
    int32_t price = NOT_KNOWN;  // dollars
    int32_t age_group = NOT_KNOWN;
    int32_t condition = NOT_KNOWN;
    int32_t time = NOT_KNOWN;  // the winner's, hundredths to the nearest fifth
};

// What is left out or held is noted in warnings when warnings is given.
RaceValues race_values(const ChartRace& race, std::vector<std::string>* warnings);

// Replaces RACE_CARD by the chart race without its results: its starters in slots
// 1..ENTRY_COUNT by post position, each with its past races and favourite streak. A starter
// whose post the card cannot hold (none, above 20, or one given twice) is left out with a
// warning and is not in kept; kept holds the others.
void map_chart_race(const Chart& chart, const ChartRace& race, const HorseIndex& horses,
                    ChartRace& kept, std::vector<std::string>& warnings);

}  // namespace dorb::results
