/*
 * Rates each entry by earnings divided by a weighted count of its finishes, using the weights and
 * limits of the family of today's class. The rating comes from this year's record alone or, early
 * in the year or after few starts, from a blend with the two-year record. The ratings are then
 * ranked, entries ranked too low lose their term, and the remaining terms are scaled over the
 * field, so ranking has to come before the cut and the cut before scaling.
 */
#include "engine/class_ratings.h"

#include <array>
#include <climits>

#include "card/race_card.h"
#include "card/race_class.h"
#include "engine/card_reading.h"
#include "engine/work_table.h"

namespace dorb::engine {
namespace {

using card::MISSING;

enum Column { RATING = 1, RANK, TERM };

constexpr int32_t NEVER = INT_MIN;  // a threshold nothing lies below

// This year's figure blended with both years': weighted, added, then scaled by multiplying or,
// where that is the rule, dividing.
struct Blend {
    // Both years always weigh 1, so the scale undoes a total weight of 1 + this_year_weight and
    // the blend is an average: 0.4 gives 1 / 1.4 = 0.7142857, and 2 gives a division by 3.
    float this_year_weight;
    float scale;
    bool divides;

    float of(float this_year, float both_years) const {
        const float sum = this_year_weight * this_year + both_years;
        return divides ? sum / scale : sum * scale;
    }
};

struct Family {
    int32_t lowest_class;
    int32_t highest_class;
    // Either limit alone is enough to blend, and both are exclusive: with 2, an entry with one
    // start this year blends and one with two does not.
    int32_t blend_below_starts;
    int32_t blend_below_day;
    std::array<float, 4> weights;  // win, second, third, unplaced start
    Blend blend;
    int32_t last_kept_rank;
};

// The stakes term keeps no rank: every stakes class term is 0, so stakes class does not move
// stakes scores; its rating and ranking are still shown.
constexpr int32_t STAKES_LAST_KEPT_RANK = -1;

constexpr Family MAIDEN{.lowest_class = card::code_of(card::RaceClass::maiden),
                        .highest_class = card::code_of(card::RaceClass::maiden),
                        .blend_below_starts = 1,
                        .blend_below_day = 130,
                        .weights = {0.0f, 4.0f, 3.0f, 0.0f},
                        .blend = {0.4f, 0.7142857f, false},
                        .last_kept_rank = 2};
constexpr Family CLAIMING{.lowest_class = card::code_of(card::RaceClass::claiming),
                          .highest_class = card::code_of(card::RaceClass::claiming),
                          .blend_below_starts = 2,
                          .blend_below_day = 140,
                          .weights = {6.0f, 3.0f, 2.0f, 2.0f},
                          .blend = {0.1f, 0.9090909f, false},
                          .last_kept_rank = 3};
constexpr Family ALLOWANCE{.lowest_class = card::code_of(card::RaceClass::allowance),
                           .highest_class = card::code_of(card::RaceClass::allowance),
                           .blend_below_starts = 7,
                           .blend_below_day = NEVER,
                           .weights = {5.0f, 2.0f, 2.0f, 2.0f},
                           .blend = {2.0f, 3.0f, true},
                           .last_kept_rank = 3};
// With no starts limit, only the date brings in last year: from day 130 on, an entry without
// starts this year rates 0.
constexpr Family STAKES{.lowest_class = card::code_of(card::RaceClass::handicap),
                        .highest_class = INT_MAX,
                        .blend_below_starts = NEVER,
                        .blend_below_day = 130,
                        .weights = {6.0f, 1.0f, 0.0f, 0.0f},
                        .blend = {0.4f, 0.7142857f, false},
                        .last_kept_rank = STAKES_LAST_KEPT_RANK};

// Dollars per weighted finish; 0 without a weighted finish.
float earnings_per_finish(const Family& family, const Record& r) {
    // Claiming example: 10 starts with 2 wins, 1 second and 1 third leave 6 unplaced, so 12 + 3 +
    // 2 + 12 = 29 weighted finishes, and earnings of 29000 give 1000.
    const int32_t unplaced = r.starts - (r.wins + r.places + r.shows);
    const float finishes = family.weights[0] * static_cast<float>(r.wins) +
                           family.weights[1] * static_cast<float>(r.places) +
                           family.weights[2] * static_cast<float>(r.shows) +
                           family.weights[3] * static_cast<float>(unplaced);
    return finishes > 0.0f ? static_cast<float>(r.earnings) / finishes : 0.0f;
}

constexpr card::ByFamily<Family> BY_FAMILY{MAIDEN, CLAIMING, ALLOWANCE, STAKES};

}  // namespace

void class_rating(const card::RaceCard& c, const FormCycles&, FactorValues& values) {
    const Family& family = card::for_family(BY_FAMILY, card::family_of(c.TODAY_CLASS));
    WorkTable<TERM> table(values, RATING, RANK, TERM);
    const int32_t n = race_entries(c);
    if (c.TODAY_CLASS < family.lowest_class || c.TODAY_CLASS > family.highest_class) return;
    // A missing date counts as not early, leaving the choice to the starts alone.
    const bool early_in_year =
        c.TODAY_DATE != MISSING && day_of_year(c.TODAY_DATE) < family.blend_below_day;
    for (int32_t j = 1; j <= n; ++j) {
        Record this_year;
        Record both_years;
        read_records(c, j, true, this_year, both_years);
        // A this-year record with a missing field reads as 0 starts, so a positive starts limit
        // makes it blend.
        const bool blend = this_year.starts < family.blend_below_starts || early_in_year;
        const float r1 = earnings_per_finish(family, this_year);
        const float rating =
            blend ? family.blend.of(r1, earnings_per_finish(family, both_years)) : r1;
        table(j, RATING) = rating / 1000.0f;
        // Ranking overwrites its column, so it works on a copy and the rating stays available
        // below.
        table(j, RANK) = table(j, RATING);
    }
    table.rank('D', RANK, n);
    for (int32_t j = 1; j <= n; ++j)
        table(j, TERM) =
            table(j, RANK) > static_cast<float>(family.last_kept_rank) ? 0.0f : table(j, RATING);
    table.scale(TERM, Z_SCORES, n);
}

}  // namespace dorb::engine
