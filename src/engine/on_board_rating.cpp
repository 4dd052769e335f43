/*
 * Rates each entry by its weighted wins, seconds and thirds per start, with weights chosen by the
 * family of today's race. This year's record stands alone unless it has too few starts or the year
 * is young, when it is averaged with the record of both years. The field is then ranked, entries
 * beyond the family's last kept rank get a term of 0, and the terms are scaled last.
 */
#include "engine/on_board_rating.h"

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

struct Parameters {
    int32_t blend_below_starts;
    int32_t blend_below_day;
    float this_year_weight;
    // Weights the wins and also divides the rating, so a win in every start comes to 1.0 in each
    // family.
    float win_points;
    float second_points;
    float third_points;
    int32_t last_kept_rank;
    int32_t scaling;
};

constexpr Parameters MAIDEN{4, 140, 0.5f, 4.0f, 4.0f, 1.0f, 5, SUBTRACT_MEAN};
constexpr Parameters CLAIMING{2, 120, 0.9f, 1.0f, 1.0f, 1.0f, 2, UNIT_SCALING};
constexpr Parameters ALLOWANCE{10, NEVER, 0.1f, 6.0f, 1.0f, 1.0f, 2, NO_SCALING};
constexpr Parameters OTHER_CLASS{3, NEVER, 0.2f, 1.0f, 1.0f, 0.0f, 2, Z_SCORES};

constexpr card::ByFamily<Parameters> BY_FAMILY{MAIDEN, CLAIMING, ALLOWANCE, OTHER_CLASS};

float board_percent(const Parameters& p, const Record& r) {
    float percent = 0.0f;
    util::PCT(static_cast<float>(r.starts),
              p.win_points * static_cast<float>(r.wins) +
                  p.second_points * static_cast<float>(r.places) +
                  p.third_points * static_cast<float>(r.shows),
              percent);
    return percent;
}

}  // namespace

void ON_BOARD_RATING(const card::RaceCard& c, const FormCycles&, FactorValues& values) {
    WorkTable<TERM> table(values, RATING, RANK, TERM);
    const int32_t n = race_entries(c);
    const Parameters& p = card::for_family(BY_FAMILY, card::family_of(c.TODAY_CLASS));
    // The date is tested first, so day_of_year is not called for a missing one; a threshold of
    // NEVER makes this false on every day.
    const bool early_in_year =
        c.TODAY_DATE != MISSING && day_of_year(c.TODAY_DATE) < p.blend_below_day;
    for (int32_t j = 1; j <= n; ++j) {
        Record this_year;
        Record both_years;
        read_records(c, j, false, this_year, both_years);
        const bool blend = this_year.starts < p.blend_below_starts || early_in_year;
        const float pct1 = board_percent(p, this_year);
        // In a maiden race, 200 for this year and 80 for both years blend to (0.5 * 200 + 80) /
        // 1.5 = 120, which becomes 120 / 400 = 0.3 below.
        const float value = blend ? (p.this_year_weight * pct1 + board_percent(p, both_years)) /
                                        (1.0f + p.this_year_weight)
                                  : pct1;
        table(j, RATING) = value / (100.0f * p.win_points);
        // Ranking replaces this copy with positions, while RATING keeps the value that TERM takes
        // afterwards.
        table(j, RANK) = table(j, RATING);
    }
    table.rank('D', RANK, n);
    for (int32_t j = 1; j <= n; ++j)
        table(j, TERM) =
            table(j, RANK) > static_cast<float>(p.last_kept_rank) ? 0.0f : table(j, RATING);
    table.scale(TERM, p.scaling, n);
}

}  // namespace dorb::engine
