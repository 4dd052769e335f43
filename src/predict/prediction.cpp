#include "predict/prediction.h"

#include "card/bookkeeping.h"
#include "card/race_heading.h"
#include "engine/overall_rating.h"
#include "engine/speed_rating.h"
#include "predict/number_fields.h"
#include "util/dates.h"
#include "util/program_identity.h"
#include "util/tables.h"
#include "util/text_utils.h"

namespace dorb::predict {

namespace {

using card::ENTRY_SLOTS;
using card::MISSING_REAL;
using card::RACE_CARD;

// Display table columns; every cell starts as NOT_SHOWN.
enum Column : int32_t { CLASS = 1, PROVEN_CLASS, ON_BOARD, SPEED, SCORE, ENTRY, COLUMNS = ENTRY };
constexpr int32_t SHOWN_COLUMNS = SPEED;
constexpr float NOT_SHOWN = -999999.0F;

struct DisplayTable {
    std::array<float, ENTRY_SLOTS * COLUMNS> cells;
    float& operator()(int32_t row, int32_t col) { return cells[(col - 1) * ENTRY_SLOTS + row - 1]; }
};

// The range of each shown value over the field; a column flags values only when it has a range.
struct Range {
    float maximum = NOT_SHOWN;
    float minimum = -NOT_SHOWN;
    void take(float value) {
        if (value == MISSING_REAL) return;
        if (value > maximum) maximum = value;
        if (value < minimum) minimum = value;
    }
    bool spread() const { return maximum > minimum; }
    // In the top quarter of the range.
    bool near_top(float value) const { return value >= 0.25F * minimum + 0.75F * maximum; }
};

int32_t field_size() {
    const int32_t n = RACE_CARD.ENTRY_COUNT;
    return n < 0 ? 0 : n > ENTRY_SLOTS ? ENTRY_SLOTS : n;
}

void compose_title(Line& title) {
    int32_t year = 0;
    int32_t day = 0;
    int32_t month = 0;
    util::Text<9> date;
    util::SYSDATE(year, day, month, date);
    title.clear();
    title.sub(2, 70).assign(util::PROGRAM_BANNER);
    title.sub(71, 79).assign(date);
}

void compose_headings(Prediction& prediction) {
    int32_t race_start = 0;
    int32_t date_end = 0;
    int32_t name_end = 0;
    card::RACE_IDENTIFICATION(race_start, date_end, name_end, prediction.identification,
                              RACE_CARD.RACE_NUMBER, RACE_CARD.TODAY_DATE, RACE_CARD.TODAY_TRACK);
    Line description;
    card::RACE_DESCRIPTION(description, RACE_CARD.TODAY_PRICE, RACE_CARD.TODAY_CLASS,
                           RACE_CARD.TODAY_DISTANCE);
    Line& heading = prediction.heading;
    heading = "   {";
    util::STRCAT(heading, description, heading);
    util::STRCAT(heading, "}", heading);
    // The titles cut a long description.
    heading.sub(31, 35).assign("Class");
    heading.sub(42, 44).assign("PCR");
    heading.sub(51, 53).assign("OBR");
    heading.sub(60, 64).assign("Speed");
    heading.sub(70, 74).assign("Score");
}

// Rates entries 1..n in order (every factor rebuilds for the race on entry 1), fills the table
// and the card's scores, and sets each column's range over the values that are not missing.
void rate_field(int32_t n, DisplayTable& table, std::array<Range, SHOWN_COLUMNS>& ranges) {
    util::PRESET(NOT_SHOWN, ENTRY_SLOTS, COLUMNS, ENTRY_SLOTS, table.cells);
    ranges.fill(Range{});
    for (int32_t j = 1; j <= n; ++j) {
        std::array<float, SHOWN_COLUMNS> shown{};
        const float score = engine::OVERALL_RATING(shown[SPEED - 1], shown[ON_BOARD - 1],
                                                   shown[PROVEN_CLASS - 1], shown[CLASS - 1], j);
        for (int32_t c = 1; c <= SHOWN_COLUMNS; ++c) ranges[c - 1].take(shown[c - 1]);
        bool experienced = false;
        card::EXPERIENCED(j, experienced);
        if (experienced) {
            for (int32_t c = 1; c <= SHOWN_COLUMNS; ++c) table(j, c) = shown[c - 1];
            table(j, SCORE) = score;
        }
        table(j, ENTRY) = static_cast<float>(j);
        RACE_CARD.PREDICTION_SCORE(j) = nearest_integer(table(j, SCORE));
    }
}

void set_flags(int32_t n, DisplayTable& table, const std::array<Range, SHOWN_COLUMNS>& ranges,
               std::array<ValueFlags, ENTRY_SLOTS>& flags) {
    const Range& class_range = ranges[CLASS - 1];
    const Range& on_board_range = ranges[ON_BOARD - 1];
    for (int32_t j = 1; j <= n; ++j) {
        ValueFlags& f = flags[j - 1];
        f = ValueFlags{};
        f.class_value = class_range.spread() && class_range.near_top(table(j, CLASS));
        f.on_board = on_board_range.spread() && on_board_range.near_top(table(j, ON_BOARD));
        f.speed = ranges[SPEED - 1].spread() && engine::SPEED_RANKING(j) <= 2.0F;
    }
}

void list_ranked(int32_t n, DisplayTable& table, const std::array<ValueFlags, ENTRY_SLOTS>& flags,
                 Prediction& prediction) {
    for (int32_t row = 1; row <= n; ++row) {
        const int32_t j = static_cast<int32_t>(table(row, ENTRY));
        const ListedValues values{table(row, CLASS), table(row, PROVEN_CLASS), table(row, ON_BOARD),
                                  table(row, SPEED), table(row, SCORE)};
        const int32_t post = RACE_CARD.POST_POSITION(j);
        ranked_line(prediction.listing[prediction.listing_count++], post, name_at_post(post),
                    values, flags[j - 1], RACE_CARD.FINISH_POSITION(j));
    }
}

void list_scratched(Prediction& prediction) {
    const int32_t n = field_size();
    for (int32_t j = 1; j <= n; ++j) {
        if (!RACE_CARD.is_scratched(j)) continue;
        if (prediction.listing_count == ENTRY_SLOTS) return;
        scratched_line(prediction.listing[prediction.listing_count++], RACE_CARD.POST_POSITION(j));
    }
}

}  // namespace

void predict_race(Prediction& prediction) {
    compose_title(prediction.title);
    compose_headings(prediction);
    prediction.listing_count = 0;

    static DisplayTable table;
    std::array<Range, SHOWN_COLUMNS> ranges;
    std::array<ValueFlags, ENTRY_SLOTS> flags;
    card::DELETE_SCRATCHES();
    const int32_t n = field_size();
    rate_field(n, table, ranges);
    set_flags(n, table, ranges, flags);
    // Stable: equal scores keep entry order.
    util::XORDER('D', SCORE, ENTRY_SLOTS, COLUMNS, n, table.cells);
    list_ranked(n, table, flags, prediction);

    card::RESTORE_SCRATCHES();
    list_scratched(prediction);
    past_race_lines(prediction.past_races, prediction.past_race_count);
}

}  // namespace dorb::predict
