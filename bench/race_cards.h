#pragma once
// Race cards for the benchmarks: a claiming or allowance race of any size built on the card,
// its past races near the standard times, over the tracks the scratch track file names.

#include <array>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "card/labels.h"
#include "card/race_card.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "engine/running_time.h"
#include "util/dates.h"

namespace dorb::bench {

using card::RACE_CARD;

inline constexpr std::array<std::string_view, 3> TRACKS = {"AQU", "BEL", "SAR"};

inline int32_t today() {
    int32_t day_number = 0;
    int32_t year = 93;
    int32_t month = 6;
    int32_t day = 20;
    util::DATEED(day_number, year, month, day, util::DATEED_ENCODE);
    return day_number;
}

// A winner's time near the standard time, in whole fifths as the time editor keys them.
inline int32_t winner_time(int32_t distance, int32_t spread) {
    const float standard = engine::STANDARDIZED_TIME(static_cast<float>(distance));
    const int32_t fifths = static_cast<int32_t>(standard / 20.0F + 0.5F) + spread % 7 - 3;
    return fifths * card::HUNDREDTHS_PER_FIFTH;
}

inline void fill_paceline(card::RaceCard& c, int32_t i, int32_t k, int32_t v) {
    card::GET_TRACK_ID(c.PL_TRACK(i, k), TRACKS[v % TRACKS.size()]);
    c.PL_DATE(i, k) = c.TODAY_DATE - (6 * k - i % 5);  // 2 to 60 days back
    c.PL_DISTANCE(i, k) = card::DISTANCE_TABLE.code_at(6 + v % 8);
    c.PL_CONDITION(i, k) = v % 4 == 0 ? 0 : 1;
    c.PL_CLASS(i, k) = 2 + v % 2;
    c.PL_PRICE(i, k) = c.PL_CLASS(i, k) == 2 ? 10000 + 2500 * (v % 5) : 22000 + 1000 * (v % 8);
    c.PL_WEIGHT(i, k) = 112 + v % 9;
    c.PL_BREAK_CALL(i, k) = 1 + (5 * v) % 20;
    c.PL_STRETCH_CALL(i, k) = 1 + (3 * v) % 20;
    c.PL_FINISH_CALL(i, k) = 1 + (v + i) % 12;
    c.PL_LENGTHS(i, k) = 100 * (c.PL_FINISH_CALL(i, k) - 1) + 25 * (v % 4) + 25;
    c.PL_TIME(i, k) = winner_time(c.PL_DISTANCE(i, k), v);
    c.PL_SPEED_INDEX(i, k) = 75 + v % 25;
}

inline void fill_entry(card::RaceCard& c, int32_t i, int32_t pacelines, int32_t race) {
    c.POST_POSITION(i) = i;
    c.FILE_SLOT(i) = i;
    c.set_scratched(i, false);
    char name[card::NAME_LENGTH + 1];
    std::snprintf(name, sizeof name, "Runner %02d-%02d", race, i);
    c.ENTRY_NAME(i) = name;
    c.TODAY_WEIGHT(i) = 112 + (3 * i) % 10;
    c.ENTRY_SEX(i) = 1 + i % 5;
    c.ENTRY_AGE(i) = 3 + i % 4;
    c.FAVORITE_STREAK(i) = i % 3 == 0 ? 1 : 0;
    for (int32_t y = 1; y <= card::RECORD_YEARS; ++y) {
        c.RECORD_STARTS(i, y) = 4 * y + i % 6;
        c.RECORD_WINS(i, y) = (i + y) % 3;
        c.RECORD_PLACES(i, y) = i % 3;
        c.RECORD_SHOWS(i, y) = 1;
        c.RECORD_EARNINGS(i, y) = 12000 * y + 1500 * i;
    }
    c.PACELINE_COUNT(i) = pacelines;
    for (int32_t k = 1; k <= pacelines; ++k) fill_paceline(c, i, k, 7 * i + 3 * k + race);
}

// A claiming or allowance race of the given size on the card; race 1 varies nothing.
inline void fill_race(int32_t race, int32_t entries, int32_t pacelines) {
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);
    card::RaceCard& c = RACE_CARD;
    c.TODAY_TRACK = TRACKS[race % TRACKS.size()];
    c.TODAY_DATE = today() - race % 5;
    c.RACE_NUMBER = race;
    c.TODAY_DISTANCE = card::DISTANCE_TABLE.code_at(6 + race % 8);
    c.TODAY_CLASS = 2 + race % 2;
    c.TODAY_PRICE = c.TODAY_CLASS == 2 ? 12500 : 30000;
    c.AGE_GROUP = 3;
    c.PROGRAM_ENTRIES = entries;
    c.ENTRY_COUNT = entries;
    for (int32_t i = 1; i <= entries; ++i) fill_entry(c, i, pacelines, race);
}

}  // namespace dorb::bench
