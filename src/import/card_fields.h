#pragma once
// The fields of a card line that the importer reads, by number. A line is 1,435 fields and only
// a few hundred of them are ever read, so a split line keeps only the ends that bound those:
// end n closes field n, and field n + 1 begins after it.

#include <array>
#include <cstdint>

#include "card/card_dimensions.h"

namespace dorb::import {

inline constexpr int32_t CARD_FIELDS = 1435;

// Today's race and the horse.
namespace field {
constexpr int32_t TRACK = 1;
constexpr int32_t DATE = 2;
constexpr int32_t RACE = 3;
constexpr int32_t POST = 4;
constexpr int32_t ENTRY_MARKER = 5;
constexpr int32_t DISTANCE = 6;
constexpr int32_t SURFACE = 7;
constexpr int32_t RACE_TYPE = 9;
constexpr int32_t AGE_SEX = 10;
constexpr int32_t CLASSIFICATION = 11;
constexpr int32_t PURSE = 12;
constexpr int32_t CLAIMING_PRICE = 13;
constexpr int32_t TRAINER = 28;
constexpr int32_t JOCKEY = 33;
constexpr int32_t MORNING_LINE = 44;
constexpr int32_t NAME = 45;
constexpr int32_t BIRTH_YEAR = 46;
constexpr int32_t SEX = 49;
constexpr int32_t WEIGHT = 51;
// Two blocks of a year's record: the year, then starts, wins, places, shows and earnings.
constexpr int32_t RECORD_FIRST = 85;
constexpr int32_t RECORD_SECOND = 91;
constexpr int32_t RECORD_BLOCK = 6;
}  // namespace field

// First fields of the blocks of ten past races, the most recent first.
namespace past {
constexpr int32_t RACES = 10;
constexpr int32_t DATE = 256;
constexpr int32_t TRACK = 276;
constexpr int32_t TRACK_CODE = 286;
constexpr int32_t CONDITION = 306;
constexpr int32_t DISTANCE = 316;
constexpr int32_t SURFACE = 326;
constexpr int32_t WEIGHT = 506;
constexpr int32_t CLASSIFICATION = 536;
constexpr int32_t CLAIMING_PRICE = 546;
constexpr int32_t PURSE = 556;
constexpr int32_t START_CALL = 566;
constexpr int32_t STRETCH_CALL = 606;
constexpr int32_t FINISH_CALL = 616;
constexpr int32_t LENGTHS = 746;
constexpr int32_t VENDOR_SPEED = 846;
constexpr int32_t SPEED_RATING = 856;
constexpr int32_t TIME = 1036;
constexpr int32_t RACE_TYPE = 1086;
constexpr int32_t FAVOURITE = 1126;
}  // namespace past
static_assert(card::PACELINES <= past::RACES);

namespace kept {

// Every field read, as runs of a first field and a count.
struct Run {
    int32_t first;
    int32_t count;
};
inline constexpr Run READ[] = {
    {field::TRACK, field::CLAIMING_PRICE - field::TRACK + 1},
    {field::TRAINER, 1},
    {field::JOCKEY, 1},
    {field::MORNING_LINE, field::BIRTH_YEAR - field::MORNING_LINE + 1},
    {field::SEX, 1},
    {field::WEIGHT, 1},
    {field::RECORD_FIRST, 2 * field::RECORD_BLOCK},
    {past::DATE, past::RACES},
    {past::TRACK, past::RACES},
    {past::TRACK_CODE, past::RACES},
    {past::CONDITION, past::RACES},
    {past::DISTANCE, past::RACES},
    {past::SURFACE, past::RACES},
    {past::WEIGHT, past::RACES},
    {past::CLASSIFICATION, past::RACES},
    {past::CLAIMING_PRICE, past::RACES},
    {past::PURSE, past::RACES},
    {past::START_CALL, past::RACES},
    {past::STRETCH_CALL, past::RACES},
    {past::FINISH_CALL, past::RACES},
    {past::LENGTHS, past::RACES},
    {past::VENDOR_SPEED, past::RACES},
    {past::SPEED_RATING, past::RACES},
    {past::TIME, past::RACES},
    {past::RACE_TYPE, past::RACES},
    {past::FAVOURITE, past::RACES},
};

// Whether field n is read.
constexpr std::array<bool, CARD_FIELDS + 1> reading() {
    std::array<bool, CARD_FIELDS + 1> read{};
    for (const Run& run : READ)
        for (int32_t n = run.first; n < run.first + run.count; ++n) read[n] = true;
    return read;
}

}  // namespace kept

inline constexpr std::array<bool, CARD_FIELDS + 1> IS_READ = kept::reading();

// How many of the ends 1..n bound a field read: the end of a field read, or of the field
// before one.
inline constexpr std::array<uint16_t, CARD_FIELDS + 1> KEPT_UP_TO = [] {
    std::array<uint16_t, CARD_FIELDS + 1> counts{};
    for (std::size_t n = 1; n < counts.size(); ++n)
        counts[n] = static_cast<uint16_t>(counts[n - 1] +
                                          (IS_READ[n] || (n < CARD_FIELDS && IS_READ[n + 1])));
    return counts;
}();

// The last end kept: a line's ends after it need not be looked for.
inline constexpr int32_t LAST_KEPT_END = [] {
    int32_t last = 0;
    for (int32_t n = 1; n <= CARD_FIELDS; ++n)
        if (KEPT_UP_TO[static_cast<std::size_t>(n)] != KEPT_UP_TO[static_cast<std::size_t>(n - 1)])
            last = n;
    return last;
}();

}  // namespace dorb::import
