#include "predict/past_races.h"

#include <array>

#include "card/labels.h"
#include "engine/running_time.h"
#include "engine/speed_rating.h"
#include "predict/number_fields.h"
#include "util/dates.h"

namespace dorb::predict {

namespace {

using card::MISSING;
using card::MISSING_REAL;
using card::RaceCard;

// Printed for a figure that cannot be formed; it fits none of the fields.
constexpr int32_t NOT_GIVEN = 999999;

// Difference of two card values; NOT_GIVEN when either is missing.
int32_t difference(int32_t today, int32_t then) {
    if (today == MISSING || then == MISSING) return NOT_GIVEN;
    const int64_t d = static_cast<int64_t>(today) - then;
    return d < -NOT_GIVEN || d > NOT_GIVEN ? NOT_GIVEN : static_cast<int32_t>(d);
}

float ratio_shown(float ratio) {
    return ratio == MISSING_REAL ? static_cast<float>(NOT_GIVEN) : ratio * 1000.0F;
}

// The fields of a past-race line, columns first..last, each within brackets.
struct Field {
    std::size_t first;
    std::size_t last;
};
constexpr Field DATE{30, 37};
constexpr Field DAYS{42, 44};
constexpr Field DISTANCE{49, 53};
constexpr Field RATIO{58, 61};
constexpr Field WEIGHT{66, 68};
constexpr Field WEIGHED_RATIO{73, 76};
constexpr std::array<Field, 6> FIELDS{DATE, DAYS, DISTANCE, RATIO, WEIGHT, WEIGHED_RATIO};
static_assert(WEIGHED_RATIO.last + 1 == PAST_RACE_LINE_END);
static_assert(PAST_RACE_COLUMNS_FIRST == DATE.first - 1);

// A past-race line before its figures: blanks and the brackets of every field.
constexpr Line BLANK_RACE_LINE = [] {
    Line line;
    for (const Field& f : FIELDS) {
        line[f.first - 2] = '(';
        line[f.last] = ')';
    }
    return line;
}();

util::TextRef field(Line& line, const Field& f) {
    return line.sub(f.first, f.last);
}

// A number in its field, with a sign in front of every value when plus_sign is asked.
template <Field F>
void put_figure(Line& line, int32_t value, bool plus_sign) {
    put_in_columns<F.first, F.last>(line, value, plus_sign);
}

// The date's label and the horse's age on the day (RACE_DAY_AGE, -1.0 when not known), from one
// decoding of the date; today_year is that of today's date, MISSING when it is not given.
float put_date(util::TextRef text, int32_t date, int32_t today_year, int32_t age_today) {
    if (date == MISSING) {
        text.assign("  n/a   ");
        return -1.0F;
    }
    const card::DateParts parts = card::decode_date(date);
    card::date_form(text, parts);
    if (today_year == MISSING) return -1.0F;
    return engine::RACE_DAY_AGE(date, parts.year, today_year, age_today);
}

// The figures of a line whose brackets are in place.
void race_figures(const RaceCard& card, Line& line, int32_t entry, int32_t race, int32_t days,
                  int32_t today_year, engine::StandardTimes& standard_times) {
    const float age =
        put_date(field(line, DATE), card.PL_DATE(entry, race), today_year, card.ENTRY_AGE(entry));
    put_figure<DAYS>(line, days, false);
    put_figure<DISTANCE>(line, difference(card.TODAY_DISTANCE, card.PL_DISTANCE(entry, race)),
                         true);
    const engine::SpeedRatios ratios = engine::speed_ratios(card, race, entry, age, standard_times);
    put_figure<RATIO>(line, nearest_integer(ratio_shown(ratios.plain)), false);
    put_figure<WEIGHT>(line, difference(card.TODAY_WEIGHT(entry), card.PL_WEIGHT(entry, race)),
                       true);
    put_figure<WEIGHED_RATIO>(line, nearest_integer(ratio_shown(ratios.weighed)), false);
}

using Days = std::array<int32_t, card::PACELINES>;
using Races = std::array<int32_t, card::PACELINES>;

// Past races of the entry by days since the race, most recent first; equal days keep card order,
// so the races without a date come last as they stand. days[k - 1] is race k's count.
int32_t races_by_recency(const RaceCard& card, int32_t entry, Races& order, Days& days) {
    int32_t count = card.PACELINE_COUNT(entry);
    if (count > card::PACELINES) count = card::PACELINES;
    // The real key only orders (it rounds counts beyond 2^24); the count shown is exact.
    std::array<float, card::PACELINES> keys{};
    for (int32_t k = 1; k <= count; ++k) {
        const int32_t date = card.PL_DATE(entry, k);
        int32_t& d = days[k - 1];
        d = NOT_GIVEN;
        if (date != MISSING && card.TODAY_DATE != MISSING)
            d = util::DAYS_PAST(date, card.TODAY_DATE);
        const float key = static_cast<float>(d);
        // Insertion after every race with a key not above it: the order stays stable.
        int32_t at = k - 1;
        for (; at > 0 && keys[at - 1] > key; --at) {
            keys[at] = keys[at - 1];
            order[at] = order[at - 1];
        }
        keys[at] = key;
        order[at] = k;
    }
    return count;
}

}  // namespace

void past_race_lines(const RaceCard& card, std::span<Line, PAST_RACE_LINES> lines,
                     int32_t& line_count, engine::StandardTimes& standard_times) {
    // Counted here, handed back at the end: the count given may lie in memory the lines share.
    int32_t count = 0;
    int32_t entries = card.ENTRY_COUNT;
    if (entries > card::ENTRY_SLOTS) entries = card::ENTRY_SLOTS;
    Races order{};
    Days days{};
    // Today's year, decoded once for every past race's age on the day.
    const int32_t today_year =
        card.TODAY_DATE == MISSING ? MISSING : util::year_in_century(card.TODAY_DATE);
    for (int32_t j = 1; j <= entries; ++j) {
        if (card.is_scratched(j) || card.PACELINE_COUNT(j) <= 0) continue;
        lines[count++].clear();
        const int32_t races = races_by_recency(card, j, order, days);
        for (int32_t n = 1; n <= races; ++n) {
            Line& line = lines[count++];
            if (n == 1) {
                const int32_t post = card.POST_POSITION(j);
                entry_line(line, post, name_at_post(card, post));
                line.sub(PAST_RACE_COLUMNS_FIRST, Line::size())
                    .assign(BLANK_RACE_LINE.sub(PAST_RACE_COLUMNS_FIRST, Line::size()));
            } else {
                line = BLANK_RACE_LINE;
            }
            const int32_t race = order[n - 1];
            race_figures(card, line, j, race, days[race - 1], today_year, standard_times);
        }
    }
    line_count = count;
}

}  // namespace dorb::predict
