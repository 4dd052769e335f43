#include "engine/speed_rating.h"

#include "card/race_card.h"
#include "card/race_class.h"
#include "engine/card_reading.h"
#include "engine/running_time.h"
#include "engine/work_table.h"

namespace dorb::engine {
namespace {

using card::MISSING;
using card::MISSING_REAL;

enum Column { BEST_RATIO = 1, FIGURE_FLAG, SPEED_RANK, SPEED_TERM, ENTRY_NUMBER };

constexpr float NO_FIGURE = -1.0f;
constexpr int32_t LONGEST_SPRINT = 1870;  // yards; a longer race is a route
constexpr int32_t RACES_COUNTED = 2;
constexpr int32_t LAST_RANK_WITH_TERM = 2;

// Days back a past race may lie, by today's class.
int32_t recency_limit(int32_t today_class) {
    if (today_class == card::code_of(card::RaceClass::maiden)) return 999;
    if (today_class == card::code_of(card::RaceClass::claiming)) return 40;
    return 50;
}

bool is_past_race(int32_t race, int32_t entry) {
    return entry >= 1 && entry <= card::ENTRY_SLOTS && race >= 1 && race <= card::PACELINES;
}

float age_on_the_day(const card::RaceCard& c, int32_t race, int32_t entry) {
    return RACE_DAY_AGE(c.PL_DATE(entry, race), c.TODAY_DATE, c.ENTRY_AGE(entry));
}

float running_time(const card::RaceCard& c, int32_t race, int32_t entry) {
    return COMPUTED_RUNNING_TIME(static_cast<float>(c.PL_DISTANCE(entry, race)),
                                 static_cast<float>(c.PL_LENGTHS(entry, race)),
                                 static_cast<float>(c.PL_FINISH_CALL(entry, race)),
                                 static_cast<float>(c.PL_TIME(entry, race)));
}

// The standard time of the distance over the horse's time; a time that is not positive gives
// no ratio. The standard time is looked up once for both ratios of a race.
float speed_ratio(float distance, float standard_time, float time) {
    if (!(time > 0.0f) || distance == -1.0f) return MISSING_REAL;
    return standard_time / time;
}

// The ratio once the weight carried then is carried today, from the horse's time then and its
// age on the day (RACE_DAY_AGE).
float weighed_ratio(const card::RaceCard& c, int32_t race, int32_t entry, float age,
                    float standard_time, float time) {
    if (c.TODAY_WEIGHT(entry) == MISSING || c.PL_WEIGHT(entry, race) == MISSING)
        return MISSING_REAL;
    const int32_t pounds = c.TODAY_WEIGHT(entry) - c.PL_WEIGHT(entry, race);
    const float distance = static_cast<float>(c.PL_DISTANCE(entry, race));
    const float per_pound =
        WEIGHT_VARIANT(static_cast<float>(c.PL_CONDITION(entry, race)), age, distance);
    const float adjusted = COMPUTED_RUNNING_TIME(
        distance, per_pound * static_cast<float>(pounds) * 100.0f, -1.0f, time);
    return speed_ratio(distance, standard_time, adjusted);
}

// Both ratios of a past race given, its standard time looked up once for both.
SpeedRatios ratios(const card::RaceCard& c, int32_t race, int32_t entry, float age,
                   float standard_time) {
    const float time = running_time(c, race, entry);
    const float distance = static_cast<float>(c.PL_DISTANCE(entry, race));
    return {speed_ratio(distance, standard_time, time),
            weighed_ratio(c, race, entry, age, standard_time, time)};
}

// The ratios of one past race asked for alone, its standard time looked up afresh.
SpeedRatios ratios_alone(const card::RaceCard& c, int32_t race, int32_t entry) {
    if (!is_past_race(race, entry)) return {};
    return ratios(c, race, entry, age_on_the_day(c, race, entry),
                  STANDARDIZED_TIME(static_cast<float>(c.PL_DISTANCE(entry, race))));
}

}  // namespace

void SPEED_RATING(const card::RaceCard& c, FactorValues& values) {
    WorkTable<ENTRY_NUMBER> table;
    const int32_t n = race_entries(c);
    table.zero(SPEED_TERM, n);
    const int32_t max_days = recency_limit(c.TODAY_CLASS);
    const bool route = c.TODAY_DISTANCE > LONGEST_SPRINT;
    const DistanceWindow comparable(c.TODAY_DISTANCE);
    StandardTimes standard_times;  // the field's past races are run over a few distances
    for (int32_t j = 1; j <= n; ++j) {
        float best = MISSING_REAL;
        int32_t count = 0;
        const int32_t races = pacelines_of(c, j);
        for (int32_t k = 1; k <= races && count < RACES_COUNTED; ++k) {
            const int32_t days = DAYS_PAST(c.PL_DATE(j, k), c.TODAY_DATE);
            if (days == MISSING || days > max_days) continue;
            if (!comparable.holds(c.PL_DISTANCE(j, k))) continue;
            const float ratio =
                speed_ratios(c, k, j, age_on_the_day(c, k, j), standard_times).weighed;
            if (ratio == MISSING_REAL) continue;
            if (count == 0 || ratio > best) best = ratio;
            ++count;
        }
        table(j, BEST_RATIO) = best;
        table(j, FIGURE_FLAG) = best == MISSING_REAL ? NO_FIGURE : route ? 1.0f : 0.0f;
        table(j, SPEED_RANK) = best;
    }
    table.fill_missing(SPEED_RANK, 0, n);
    for (int32_t j = 1; j <= n; ++j) table(j, SPEED_TERM) = table(j, SPEED_RANK);
    table.number_rows(n);
    table.rank('D', SPEED_RANK, n);
    for (int32_t j = 1; j <= n; ++j) {
        if (table(j, FIGURE_FLAG) < 0.0f) table(j, SPEED_RANK) = static_cast<float>(n + 1);
        if (table(j, SPEED_RANK) > LAST_RANK_WITH_TERM) table(j, SPEED_TERM) = 0.0f;
        if (route) table(j, SPEED_TERM) = 0.0f;
    }
    table.scale(SPEED_TERM, UNIT_SCALING, n);
    table.hand_over(BEST_RATIO, SPEED_RANK, SPEED_TERM, values);
}

float SPEED_RATING_VALUE(const card::RaceCard& c, int32_t race, int32_t entry) {
    return ratios_alone(c, race, entry).plain;
}

float SPEED_RATING_ADJUSTMENT(const card::RaceCard& c, int32_t race, int32_t entry) {
    return ratios_alone(c, race, entry).weighed;
}

SpeedRatios speed_ratios(const card::RaceCard& c, int32_t race, int32_t entry, float age,
                         StandardTimes& standard_times) {
    if (!is_past_race(race, entry)) return {};
    const float distance = static_cast<float>(c.PL_DISTANCE(entry, race));
    return ratios(c, race, entry, age, standard_times.of(distance));
}

}  // namespace dorb::engine
