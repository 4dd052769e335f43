#include "engine/proven_class_ratings.h"

#include <algorithm>
#include <climits>

#include "card/race_card.h"
#include "engine/card_reading.h"
#include "engine/merit_points.h"
#include "engine/running_time.h"
#include "engine/work_table.h"

namespace dorb::engine {
namespace {

using card::MISSING;
using card::RACE_CARD;

enum Column { PROVEN = 1, TERM, ENTRY_NUMBER };
using ProvenTable = WorkTable<ENTRY_NUMBER>;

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

bool beaten_at_most(const PastRace& r, int32_t lengths) {
    return r.lengths != MISSING && r.lengths <= lengths;
}

int32_t class_group(int32_t race_class, int32_t price) {
    int32_t group = 0;
    MERIT_POINTS(group, MISSING, price, race_class);
    return group;
}

bool at_least_todays_group(const PastRace& r) {
    return class_group(r.race_class, r.price) >=
           class_group(RACE_CARD.TODAY_CLASS, RACE_CARD.TODAY_PRICE);
}

// Third or better, a dead heat for third counting.
bool in_the_money(const PastRace& r) {
    return r.finish <= 3 || (r.finish == 4 && beaten_at_most(r, 0));
}

bool maiden_qualifies(const PastRace& r) {
    if (r.race_class == 1) return r.finish <= 2 || (r.finish == 3 && beaten_at_most(r, 0));
    if (r.race_class > 1) return r.finish <= 2 || (r.finish == 3 && beaten_at_most(r, 200));
    return false;
}

bool allowance_qualifies(const PastRace& r) {
    if (r.race_class == 3) return r.finish <= 2 || (r.finish == 3 && beaten_at_most(r, 200));
    if (r.race_class > 3) return at_least_todays_group(r) && in_the_money(r);
    return false;
}

bool stakes_qualifies(const PastRace& r) {
    if (r.race_class <= 3 || !at_least_todays_group(r)) return false;
    return r.finish == 1 || (r.finish == 2 && beaten_at_most(r, 0));
}

// Dollars a past race proves at today's claiming level.
float claiming_value(const PastRace& r) {
    card::RaceCard& c = RACE_CARD;
    if (r.race_class == 2 && r.price != MISSING) {
        const int32_t position = r.finish == 2 && beaten_at_most(r, 50) ? 1 : r.finish;
        return static_cast<float>(r.price) *
               (1.0f + static_cast<float>(1 - position) * CLAIMING_STEP_BACK);
    }
    if (r.race_class > 2 && c.TODAY_PRICE != MISSING) {
        int32_t group = 0;
        const int32_t past_points = MERIT_POINTS(group, r.finish, r.price, r.race_class);
        const int32_t today_points = MERIT_POINTS(group, r.finish, c.TODAY_PRICE, c.TODAY_CLASS);
        if (past_points >= today_points && in_the_money(r))
            return static_cast<float>(c.TODAY_PRICE);
    }
    return 0.0f;
}

// A yes/no rule as a value: 1.0 for a race that qualifies.
template <bool (*rule)(const PastRace&)>
float qualifying(const PastRace& r) {
    return rule(r) ? 1.0f : 0.0f;
}

struct Variant {
    bool (*applies)();
    int32_t window_days;
    int32_t race_limit;
    float (*race_value)(const PastRace&);
    float (*proven_from)();  // the best race value that proves the entry
};

constexpr Variant MAIDEN{[] { return RACE_CARD.TODAY_CLASS == 1; }, 60, NO_LIMIT,
                         qualifying<maiden_qualifies>, [] { return 1.0f; }};
constexpr Variant CLAIMING{
    [] { return RACE_CARD.TODAY_CLASS == 2 && RACE_CARD.TODAY_PRICE != MISSING; }, 30, 2,
    claiming_value,
    [] { return CLAIMING_PROVEN_SHARE * static_cast<float>(RACE_CARD.TODAY_PRICE); }};
constexpr Variant ALLOWANCE{[] { return RACE_CARD.TODAY_CLASS == 3; }, 365, NO_LIMIT,
                            qualifying<allowance_qualifies>, [] { return 1.0f; }};
constexpr Variant STAKES{[] { return RACE_CARD.TODAY_CLASS > 3; }, 180, 3,
                         qualifying<stakes_qualifies>, [] { return 1.0f; }};

// Races 1..N are examined, N the last race inside the window among the first race_limit.
int32_t examined_races(const Variant& variant, int32_t entry) {
    card::RaceCard& c = RACE_CARD;
    int32_t examined = 0;
    const int32_t races = pacelines_of(entry);
    for (int32_t k = 1; k <= races && examined < variant.race_limit; ++k) {
        const int32_t days = DAYS_PAST(c.PL_DATE(entry, k), c.TODAY_DATE);
        if (days != MISSING && days <= variant.window_days) examined = k;
    }
    return examined;
}

bool proven(const Variant& variant, int32_t entry) {
    card::RaceCard& c = RACE_CARD;
    float best = 0.0f;
    const int32_t examined = examined_races(variant, entry);
    for (int32_t k = 1; k <= examined; ++k) {
        const PastRace race{c.PL_CLASS(entry, k), c.PL_PRICE(entry, k), c.PL_FINISH_CALL(entry, k),
                            c.PL_LENGTHS(entry, k)};
        if (race.finish == MISSING) continue;
        best = std::max(best, variant.race_value(race));
    }
    return best >= variant.proven_from();
}

void rebuild(ProvenTable& table, const Variant& variant) {
    const int32_t n = race_entries();
    table.zero(TERM, n);
    if (!variant.applies()) return;
    for (int32_t j = 1; j <= n; ++j) {
        table(j, PROVEN) = proven(variant, j) ? 1.0f : 0.0f;
        table(j, TERM) = table(j, PROVEN);
    }
    table.number_rows(n);
    table.scale(TERM, Z_SCORES, n);
}

float rating(ProvenTable& table, const Variant& variant, int32_t entry) {
    if (entry == 1) rebuild(table, variant);
    return table.read(entry, PROVEN);
}

ProvenTable maiden_table;
ProvenTable claiming_table;
ProvenTable allowance_table;
ProvenTable stakes_table;

}  // namespace

float PROVEN_MAIDEN_RATING(int32_t entry) {
    return rating(maiden_table, MAIDEN, entry);
}
float PROVEN_MAIDEN_RATING_TERM(int32_t entry) {
    return maiden_table.read(entry, TERM);
}

float PROVEN_CLAIMING_RATING(int32_t entry) {
    return rating(claiming_table, CLAIMING, entry);
}
float PROVEN_CLAIMING_RATING_TERM(int32_t entry) {
    return claiming_table.read(entry, TERM);
}

float PROVEN_ALLOWANCE_RATING(int32_t entry) {
    return rating(allowance_table, ALLOWANCE, entry);
}
float PROVEN_ALLOWANCE_RATING_TERM(int32_t entry) {
    return allowance_table.read(entry, TERM);
}

float PROVEN_STAKES_RATING(int32_t entry) {
    return rating(stakes_table, STAKES, entry);
}
float PROVEN_STAKES_RATING_TERM(int32_t entry) {
    return stakes_table.read(entry, TERM);
}

}  // namespace dorb::engine
