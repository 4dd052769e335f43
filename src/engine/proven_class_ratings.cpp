#include "engine/proven_class_ratings.h"

#include <algorithm>
#include <climits>

#include "card/race_card.h"
#include "card/race_class.h"
#include "engine/card_reading.h"
#include "engine/merit_points.h"
#include "engine/running_time.h"
#include "engine/work_table.h"

namespace dorb::engine {
namespace {

using card::code_of;
using card::MISSING;
using card::RaceCard;
using card::RaceClass;

enum Column { PROVEN = 1, TERM };

constexpr int32_t NO_LIMIT = INT_MAX;
constexpr float CLAIMING_PROVEN_SHARE = 0.97f;  // of today's price
constexpr float CLAIMING_STEP_BACK = 0.075f;    // of the price per position behind the winner

// One past race as the rules read it.
struct PastRace {
    int32_t race_class;
    int32_t price;
    int32_t finish;
    int32_t lengths;
};

// Lengths are in hundredths, so 200 is two lengths. The missing marker is tested first because,
// being negative, it would otherwise pass as a very small margin.
bool beaten_at_most(const PastRace& r, int32_t lengths) {
    return r.lengths != MISSING && r.lengths <= lengths;
}

constexpr int32_t MAIDEN_CLASS = code_of(RaceClass::maiden);
constexpr int32_t CLAIMING_CLASS = code_of(RaceClass::claiming);
constexpr int32_t ALLOWANCE_CLASS = code_of(RaceClass::allowance);

// Today's race as the rules read it, its class group found once for the field.
struct Today {
    int32_t race_class;
    int32_t price;
    int32_t group;
};

bool at_least_todays_group(const Today& today, const PastRace& r) {
    return class_group_of(r.race_class) >= today.group;
}

// Third or better, a dead heat for third counting.
bool in_the_money(const PastRace& r) {
    return r.finish <= 3 || (r.finish == 4 && beaten_at_most(r, 0));
}

// A third in another maiden race must have a margin of 0, while a third in a higher class may be
// up to two lengths back.
bool maiden_qualifies(const Today&, const PastRace& r) {
    if (r.race_class == MAIDEN_CLASS)
        return r.finish <= 2 || (r.finish == 3 && beaten_at_most(r, 0));
    if (r.race_class > MAIDEN_CLASS)
        return r.finish <= 2 || (r.finish == 3 && beaten_at_most(r, 200));
    return false;
}

bool allowance_qualifies(const Today& today, const PastRace& r) {
    if (r.race_class == ALLOWANCE_CLASS)
        return r.finish <= 2 || (r.finish == 3 && beaten_at_most(r, 200));
    if (r.race_class > ALLOWANCE_CLASS) return in_the_money(r) && at_least_todays_group(today, r);
    return false;
}

bool stakes_qualifies(const Today& today, const PastRace& r) {
    if (r.race_class <= ALLOWANCE_CLASS) return false;
    return (r.finish == 1 || (r.finish == 2 && beaten_at_most(r, 0))) &&
           at_least_todays_group(today, r);
}

// Dollars a past race proves at today's claiming level.
float claiming_value(const Today& today, const PastRace& r) {
    if (r.race_class == CLAIMING_CLASS && r.price != MISSING) {
        // A second within half a length is valued as a win; otherwise each position behind first
        // takes off 7.5 percent. In a race at 10000 a third proves 8500, which is enough for a
        // price of 8000 today, where 7760 is asked.
        const int32_t position = r.finish == 2 && beaten_at_most(r, 50) ? 1 : r.finish;
        return static_cast<float>(r.price) *
               (1.0f + static_cast<float>(1 - position) * CLAIMING_STEP_BACK);
    }
    if (r.race_class > CLAIMING_CLASS && today.price != MISSING) {
        int32_t group = 0;
        // Both races are graded for the same finish, which makes different classes comparable. A
        // third in an allowance race at 5000 earns 8 points against 4 for a third at today's
        // claiming price of 8000, so the race proves today's full price.
        const int32_t past_points = MERIT_POINTS(group, r.finish, r.price, r.race_class);
        const int32_t today_points = MERIT_POINTS(group, r.finish, today.price, today.race_class);
        if (past_points >= today_points && in_the_money(r)) return static_cast<float>(today.price);
    }
    return 0.0f;
}

struct Variant {
    int32_t lowest_class;  // today's classes the rule applies to
    int32_t highest_class;
    bool needs_price;  // today's price given as well
    int32_t window_days;
    int32_t race_limit;
    bool proven_by_price;  // a race value of a share of today's price proves the entry, not 1
};

constexpr Variant MAIDEN{.lowest_class = MAIDEN_CLASS,
                         .highest_class = MAIDEN_CLASS,
                         .needs_price = false,
                         .window_days = 60,
                         .race_limit = NO_LIMIT,
                         .proven_by_price = false};
constexpr Variant CLAIMING{.lowest_class = CLAIMING_CLASS,
                           .highest_class = CLAIMING_CLASS,
                           .needs_price = true,
                           .window_days = 30,
                           .race_limit = 2,
                           .proven_by_price = true};
constexpr Variant ALLOWANCE{.lowest_class = ALLOWANCE_CLASS,
                            .highest_class = ALLOWANCE_CLASS,
                            .needs_price = false,
                            .window_days = 365,
                            .race_limit = NO_LIMIT,
                            .proven_by_price = false};
constexpr Variant STAKES{.lowest_class = ALLOWANCE_CLASS + 1,
                         .highest_class = INT_MAX,
                         .needs_price = false,
                         .window_days = 180,
                         .race_limit = 3,
                         .proven_by_price = false};

constexpr card::ByFamily<Variant> BY_FAMILY{MAIDEN, CLAIMING, ALLOWANCE, STAKES};

bool applies(const Variant& variant, const RaceCard& c) {
    return c.TODAY_CLASS >= variant.lowest_class && c.TODAY_CLASS <= variant.highest_class &&
           (!variant.needs_price || c.TODAY_PRICE != MISSING);
}

// What a past race proves for today's family of race: dollars for claiming, else 1.0 for a
// race that qualifies.
float race_value(card::ClassFamily family, const Today& today, const PastRace& r) {
    switch (family) {
        case card::ClassFamily::maiden:
            return maiden_qualifies(today, r) ? 1.0f : 0.0f;
        case card::ClassFamily::claiming:
            return claiming_value(today, r);
        case card::ClassFamily::allowance:
            return allowance_qualifies(today, r) ? 1.0f : 0.0f;
        case card::ClassFamily::stakes:
            break;
    }
    return stakes_qualifies(today, r) ? 1.0f : 0.0f;
}

// The best race value that proves the entry.
float proven_from(const Variant& variant, const RaceCard& c) {
    return variant.proven_by_price ? CLAIMING_PROVEN_SHARE * static_cast<float>(c.TODAY_PRICE)
                                   : 1.0f;
}

// Races 1..N are examined: N the first race inside the window from race race_limit on, else the
// last inside it (0 when none is).
int32_t examined_races(const RaceCard& c, const FormCycles& cycles, const Variant& variant,
                       int32_t entry) {
    const int32_t races = pacelines_of(c, entry);
    const auto inside = [&](int32_t k) {
        const int32_t days = cycles.days_back_of(entry, k);
        return days != MISSING && days <= variant.window_days;
    };
    // No race from race_limit on: the last inside, found from the end.
    if (races < variant.race_limit) {
        for (int32_t k = races; k >= 1; --k)
            if (inside(k)) return k;
        return 0;
    }
    int32_t examined = 0;
    for (int32_t k = 1; k <= races && examined < variant.race_limit; ++k)
        if (inside(k)) examined = k;
    return examined;
}

bool proven(const RaceCard& c, const FormCycles& cycles, const Today& today,
            card::ClassFamily family, int32_t entry) {
    const Variant& variant = card::for_family(BY_FAMILY, family);
    const float enough = proven_from(variant, c);
    const int32_t examined = examined_races(c, cycles, variant, entry);
    // The best value only grows: the first race that proves the entry settles it.
    for (int32_t k = 1; k <= examined; ++k) {
        const PastRace race{c.PL_CLASS(entry, k), c.PL_PRICE(entry, k), c.PL_FINISH_CALL(entry, k),
                            c.PL_LENGTHS(entry, k)};
        if (race.finish == MISSING) continue;
        if (race_value(family, today, race) >= enough) return true;
    }
    return 0.0f >= enough;
}

}  // namespace

void proven_class_rating(const RaceCard& c, const FormCycles& cycles, FactorValues& values) {
    const card::ClassFamily family = card::family_of(c.TODAY_CLASS);
    WorkTable<TERM> table(values, PROVEN, 0, TERM);
    const int32_t n = race_entries(c);
    if (applies(card::for_family(BY_FAMILY, family), c)) {
        const Today today{c.TODAY_CLASS, c.TODAY_PRICE, class_group_of(c.TODAY_CLASS)};
        for (int32_t j = 1; j <= n; ++j) {
            table(j, PROVEN) = proven(c, cycles, today, family, j) ? 1.0f : 0.0f;
            table(j, TERM) = table(j, PROVEN);
        }
        table.scale(TERM, Z_SCORES, n);
    }
}

}  // namespace dorb::engine
