#include "predict/past_races.h"

#include <array>

#include "card/labels.h"
#include "engine/speed_rating.h"
#include "predict/number_fields.h"
#include "util/dates.h"
#include "util/tables.h"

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

void put_date(util::TextRef text, int32_t date) {
    if (date == MISSING) {
        text.assign("  n/a   ");
        return;
    }
    card::LABEL_DATE(text, date);
}

void race_line(const RaceCard& card, Line& line, int32_t entry, int32_t race, int32_t days) {
    put_date(bracketed(line, 30, 37), card.PL_DATE(entry, race));
    put_integer(bracketed(line, 42, 44), days);
    put_signed(bracketed(line, 49, 53),
               difference(card.TODAY_DISTANCE, card.PL_DISTANCE(entry, race)));
    const engine::SpeedRatios ratios = engine::SPEED_RATIOS(card, race, entry);
    put_integer(bracketed(line, 58, 61), nearest_integer(ratio_shown(ratios.plain)));
    put_signed(bracketed(line, 66, 68),
               difference(card.TODAY_WEIGHT(entry), card.PL_WEIGHT(entry, race)));
    put_integer(bracketed(line, 73, 76), nearest_integer(ratio_shown(ratios.weighed)));
}

using Days = std::array<int32_t, card::PACELINES>;

// Past races of the entry by days since the race, most recent first; equal days keep card order,
// so the races without a date come last as they stand. days[k - 1] is race k's count.
int32_t races_by_recency(const RaceCard& card, int32_t entry,
                         std::array<float, 2 * card::PACELINES>& table, Days& days) {
    constexpr int32_t LDIM = card::PACELINES;
    int32_t count = card.PACELINE_COUNT(entry);
    if (count > card::PACELINES) count = card::PACELINES;
    for (int32_t k = 1; k <= count; ++k) {
        const int32_t date = card.PL_DATE(entry, k);
        int32_t& d = days[k - 1];
        d = NOT_GIVEN;
        if (date != MISSING && card.TODAY_DATE != MISSING)
            d = util::DAYS_PAST(date, card.TODAY_DATE);
        // The real key only orders (it rounds counts beyond 2^24); the count shown is exact.
        table[k - 1] = static_cast<float>(d);
        table[LDIM + k - 1] = static_cast<float>(k);
    }
    util::XORDER('A', 1, LDIM, 2, count, table);
    return count;
}

}  // namespace

void past_race_header(Line& line) {
    line.clear();
    line.sub(32, 35).assign("Date");
    line.sub(41, 44).assign("Days");
    line.sub(50, 52).assign("Dst");
    line.sub(59, 60).assign("SR");
    line.sub(66, 68).assign("Wgt");
    line.sub(74, 76).assign("SR+");
}

void past_race_lines(const RaceCard& card, std::span<Line, PAST_RACE_LINES> lines, int32_t& count) {
    count = 0;
    int32_t entries = card.ENTRY_COUNT;
    if (entries > card::ENTRY_SLOTS) entries = card::ENTRY_SLOTS;
    std::array<float, 2 * card::PACELINES> table{};
    Days days{};
    for (int32_t j = 1; j <= entries; ++j) {
        if (card.is_scratched(j) || card.PACELINE_COUNT(j) <= 0) continue;
        lines[count++].clear();
        const int32_t races = races_by_recency(card, j, table, days);
        for (int32_t n = 1; n <= races; ++n) {
            Line& line = lines[count++];
            line.clear();
            const int32_t post = card.POST_POSITION(j);
            if (n == 1) entry_line(line, post, name_at_post(card, post));
            const int32_t race = static_cast<int32_t>(table[card::PACELINES + n - 1]);
            race_line(card, line, j, race, days[race - 1]);
        }
    }
}

}  // namespace dorb::predict
