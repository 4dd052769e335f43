#include "engine/speed_rating.h"

#include <cmath>

#include "card/race_card.h"
#include "card/race_class.h"
#include "engine/card_reading.h"
#include "engine/running_time.h"
#include "engine/work_table.h"

namespace dorb::engine {
namespace {

using card::MISSING;
using card::MISSING_REAL;

enum Column { BEST_RATIO = 1, FIGURE_FLAG, SPEED_RANK, SPEED_TERM };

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
    // entry in 1..ENTRY_SLOTS and race in 1..PACELINES, one unsigned test each
    return static_cast<uint32_t>(entry) - 1u < static_cast<uint32_t>(card::ENTRY_SLOTS) &&
           static_cast<uint32_t>(race) - 1u < static_cast<uint32_t>(card::PACELINES);
}

// The horse's age on the day of past race `race`; today_year is that of today's date, decoded
// once for the field.
float age_on_the_day(const card::RaceCard& c, int32_t race, int32_t entry, int32_t today_year) {
    const int32_t date = c.PL_DATE(entry, race);
    if (date == MISSING || c.TODAY_DATE == MISSING) return -1.0f;
    return RACE_DAY_AGE(date, util::year_in_century(date), today_year, c.ENTRY_AGE(entry));
}

// COMPUTED_RUNNING_TIME of a past race with a distance, its cases told apart on the card's
// whole numbers: a whole number is -1, 0 or 1 exactly when it is as a real. Inline: once for
// every past race listed.
[[gnu::always_inline]] inline float running_time(const card::RaceCard& c, int32_t race,
                                                 int32_t entry, float distance) {
    const int32_t winner_time = c.PL_TIME(entry, race);
    if (winner_time == MISSING) return -1.0f;
    const int32_t lengths = c.PL_LENGTHS(entry, race);
    if (c.PL_FINISH_CALL(entry, race) == 1 || lengths == 0) return static_cast<float>(winner_time);
    if (lengths == MISSING) return -1.0f;
    return time_behind_winner(distance, static_cast<float>(lengths),
                              static_cast<float>(winner_time));
}

// The standard time of the distance over the horse's time; a time that is not positive gives
// no ratio.
float speed_ratio(float standard_time, float time) {
    return time > 0.0f ? standard_time / time : MISSING_REAL;
}

// The ratios of a past race run over a given distance in a time other than -1 (a time of -1
// gives neither ratio); the weighed one once the weight carried then is carried today, from
// the horse's age on the day (RACE_DAY_AGE, age_of()). The standard time is looked up and the
// age worked out only when they are needed.
template <typename AgeOf, typename StandardTime>
SpeedRatios ratios(const card::RaceCard& c, int32_t race, int32_t entry, AgeOf age_of,
                   float distance, float time, StandardTime standard_time_of) {
    if (time == -1.0f) return {};
    const float standard_time = standard_time_of(distance);
    SpeedRatios r;
    r.plain = speed_ratio(standard_time, time);
    const int32_t today_weight = c.TODAY_WEIGHT(entry);
    const int32_t then_weight = c.PL_WEIGHT(entry, race);
    if (today_weight == MISSING || then_weight == MISSING) return r;
    const int32_t pounds = today_weight - then_weight;
    // No pounds to make up (with a finite age, so a finite figure a pound) leaves the time as
    // it was.
    if (pounds == 0 && std::isfinite(age_of())) {
        r.weighed = r.plain;
        return r;
    }
    const float per_pound =
        WEIGHT_VARIANT(static_cast<float>(c.PL_CONDITION(entry, race)), age_of(), distance);
    // COMPUTED_RUNNING_TIME(distance, lengths, -1, time) with the distance and the time given
    const float lengths = per_pound * static_cast<float>(pounds) * 100.0f;
    const float adjusted = lengths == 0.0f    ? time
                           : lengths == -1.0f ? -1.0f
                                              : time_behind_winner(distance, lengths, time);
    r.weighed = speed_ratio(standard_time, adjusted);
    return r;
}

// Both ratios of a past race; a past race without a distance has neither.
template <typename AgeOf, typename StandardTime>
SpeedRatios ratios_of(const card::RaceCard& c, int32_t race, int32_t entry, AgeOf age_of,
                      StandardTime standard_time_of) {
    if (!is_past_race(race, entry)) return {};
    const int32_t yards = c.PL_DISTANCE(entry, race);
    if (yards == MISSING) return {};
    const float distance = static_cast<float>(yards);
    return ratios(c, race, entry, age_of, distance, running_time(c, race, entry, distance),
                  standard_time_of);
}

// The ratios of one past race asked for alone, its standard time looked up afresh.
SpeedRatios ratios_alone(const card::RaceCard& c, int32_t race, int32_t entry) {
    return ratios_of(
        c, race, entry,
        [&] { return RACE_DAY_AGE(c.PL_DATE(entry, race), c.TODAY_DATE, c.ENTRY_AGE(entry)); },
        STANDARDIZED_TIME);
}

}  // namespace

void SPEED_RATING(const card::RaceCard& c, const FormCycles& cycles, FactorValues& values) {
    WorkTable<SPEED_TERM> table(values, BEST_RATIO, SPEED_RANK, SPEED_TERM);
    const int32_t n = race_entries(c);
    const int32_t max_days = recency_limit(c.TODAY_CLASS);
    const bool route = c.TODAY_DISTANCE > LONGEST_SPRINT;
    const DistanceWindow comparable(c.TODAY_DISTANCE);
    StandardTimes standard_times;  // the field's past races are run over a few distances
    const int32_t today_year =
        c.TODAY_DATE == MISSING ? MISSING : util::year_in_century(c.TODAY_DATE);
    // Without today's date or distance no past race is recent or comparable.
    const bool any_comparable = c.TODAY_DATE != MISSING && c.TODAY_DISTANCE != MISSING;
    for (int32_t j = 1; j <= n; ++j) {
        float best = MISSING_REAL;
        int32_t count = 0;
        const int32_t races = any_comparable ? pacelines_of(c, j) : 0;
        for (int32_t k = 1; k <= races && count < RACES_COUNTED; ++k) {
            if (!comparable.holds(c.PL_DISTANCE(j, k))) continue;
            const int32_t days = cycles.days_back_of(j, k);
            if (days == MISSING || days > max_days) continue;
            const float ratio =
                ratios_of(
                    c, k, j, [&] { return age_on_the_day(c, k, j, today_year); },
                    [&standard_times](float distance) { return standard_times.of(distance); })
                    .weighed;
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
    table.rank('D', SPEED_RANK, n);
    for (int32_t j = 1; j <= n; ++j) {
        if (table(j, FIGURE_FLAG) < 0.0f) table(j, SPEED_RANK) = static_cast<float>(n + 1);
        if (table(j, SPEED_RANK) > LAST_RANK_WITH_TERM) table(j, SPEED_TERM) = 0.0f;
        if (route) table(j, SPEED_TERM) = 0.0f;
    }
    table.scale(SPEED_TERM, UNIT_SCALING, n);
}

float SPEED_RATING_VALUE(const card::RaceCard& c, int32_t race, int32_t entry) {
    return ratios_alone(c, race, entry).plain;
}

float SPEED_RATING_ADJUSTMENT(const card::RaceCard& c, int32_t race, int32_t entry) {
    return ratios_alone(c, race, entry).weighed;
}

SpeedRatios speed_ratios(const card::RaceCard& c, int32_t race, int32_t entry, float age,
                         StandardTimes& standard_times) {
    return ratios_of(
        c, race, entry, [age] { return age; },
        [&standard_times](float distance) { return standard_times.of(distance); });
}

}  // namespace dorb::engine
