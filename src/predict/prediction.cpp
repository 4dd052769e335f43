#include "predict/prediction.h"

#include <algorithm>

#include "card/bookkeeping.h"
#include "card/race_heading.h"
#include "engine/field_rank.h"
#include "engine/field_ratings.h"
#include "predict/number_fields.h"
#include "util/dates.h"
#include "util/program_identity.h"
#include "util/text_utils.h"

namespace dorb::predict {

namespace {

using card::ENTRY_SLOTS;
using card::MISSING_REAL;
using card::RaceCard;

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

int32_t field_size(const RaceCard& card) {
    const int32_t n = card.ENTRY_COUNT;
    return n < 0 ? 0 : n > ENTRY_SLOTS ? ENTRY_SLOTS : n;
}

void compose_title(Line& title) {
    int32_t year = 0;
    int32_t day = 0;
    int32_t month = 0;
    util::Text<9> date;
    util::SYSDATE(year, day, month, date);
    static_assert(
        std::ranges::all_of(util::PROGRAM_BANNER, [](char c) { return c >= ' ' && c <= '~'; }));
    title.clear();
    title.sub(2, TITLE_DATE_FIRST - 1).assign(util::PROGRAM_BANNER);
    title.sub(TITLE_DATE_FIRST, TITLE_LAST).assign(date);
}

void compose_headings(const RaceCard& card, Prediction& prediction) {
    int32_t race_start = 0;
    int32_t date_end = 0;
    int32_t name_end = 0;
    card::RACE_IDENTIFICATION(race_start, date_end, name_end, prediction.identification,
                              card.RACE_NUMBER, card.TODAY_DATE, card.TODAY_TRACK);
    Line description;
    card::RACE_DESCRIPTION(description, card.TODAY_PRICE, card.TODAY_CLASS, card.TODAY_DISTANCE);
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

// An entry's values in the shown columns.
std::array<float, SHOWN_COLUMNS> shown_values(const engine::EntryRating& r) {
    std::array<float, SHOWN_COLUMNS> shown{};
    shown[CLASS - 1] = r.class_value;
    shown[PROVEN_CLASS - 1] = r.proven_class;
    shown[ON_BOARD - 1] = r.on_board;
    shown[SPEED - 1] = r.speed;
    return shown;
}

// Lists the rated entries 1..n and fills the scores, with the shown columns when the listing
// reads them (an order alone reads the scores). An entry that has not run before shows nothing.
void tabulate(const RaceCard& running, Prediction& prediction, DisplayTable& table,
              bool with_shown) {
    // Only the rated rows are ever read; each gets its ENTRY. The columns up to SCORE start as
    // NOT_SHOWN, as PRESET leaves them, filled a column at a time.
    for (int32_t c = with_shown ? 1 : SCORE; c <= SCORE; ++c)
        std::fill_n(&table(1, c), prediction.ratings.entries, NOT_SHOWN);
    prediction.scores.fill(0);
    for (int32_t j = 1; j <= prediction.ratings.entries; ++j) {
        const engine::EntryRating& r = prediction.ratings.entry(j);
        bool experienced = false;
        card::EXPERIENCED(j, experienced, running);
        if (experienced) {
            if (with_shown) {
                const std::array<float, SHOWN_COLUMNS> shown = shown_values(r);
                for (int32_t c = 1; c <= SHOWN_COLUMNS; ++c) table(j, c) = shown[c - 1];
            }
            table(j, SCORE) = r.score;
        }
        table(j, ENTRY) = static_cast<float>(j);
        prediction.scores[j - 1] = nearest_integer(table(j, SCORE));
    }
}

// Each column's range over the rated entries' values that are not missing, shown or not.
void set_ranges(const engine::FieldRatings& ratings, std::array<Range, SHOWN_COLUMNS>& ranges) {
    ranges.fill(Range{});
    for (int32_t j = 1; j <= ratings.entries; ++j) {
        const std::array<float, SHOWN_COLUMNS> shown = shown_values(ratings.entry(j));
        for (int32_t c = 1; c <= SHOWN_COLUMNS; ++c) ranges[c - 1].take(shown[c - 1]);
    }
}

void set_flags(const engine::FieldRatings& ratings, DisplayTable& table,
               const std::array<Range, SHOWN_COLUMNS>& ranges,
               std::array<ValueFlags, ENTRY_SLOTS>& flags) {
    const engine::FactorValues& speed = ratings.factor(engine::SPEED_FACTOR);
    const int32_t n = ratings.entries;
    const Range& class_range = ranges[CLASS - 1];
    const Range& on_board_range = ranges[ON_BOARD - 1];
    for (int32_t j = 1; j <= n; ++j) {
        ValueFlags& f = flags[j - 1];
        f = ValueFlags{};
        f.class_value = class_range.spread() && class_range.near_top(table(j, CLASS));
        f.on_board = on_board_range.spread() && on_board_range.near_top(table(j, ON_BOARD));
        f.speed = ranges[SPEED - 1].spread() && speed.rank_of(j) <= 2.0F;
    }
}

// Lists rows 1..n of the table in the given order (order[i] the 0-based row listed i + 1-th).
void list_ranked(const RaceCard& running, int32_t n, DisplayTable& table,
                 std::span<const int32_t> order, const std::array<ValueFlags, ENTRY_SLOTS>& flags,
                 Prediction& prediction, PastRaceTable past_races) {
    for (int32_t listed = 1; listed <= n; ++listed) {
        const int32_t row = order[static_cast<std::size_t>(listed - 1)] + 1;
        const int32_t j = static_cast<int32_t>(table(row, ENTRY));
        const int32_t post = running.POST_POSITION(j);
        prediction.ranked[static_cast<std::size_t>(listed - 1)] = {post, prediction.scores[j - 1]};
        if (past_races == PastRaceTable::order_only) continue;
        const ListedValues values{table(row, CLASS), table(row, PROVEN_CLASS), table(row, ON_BOARD),
                                  table(row, SPEED), table(row, SCORE)};
        ranked_line(prediction.listing[prediction.listing_count++], post,
                    name_at_post(running, post), values, flags[j - 1], running.FINISH_POSITION(j));
    }
}

// The scratched entries as the card lists them once the scores are recorded.
void list_scratched(const RaceCard& running, Prediction& prediction) {
    card::RestoredPosts restored;
    card::restored_posts(running, restored);
    for (int32_t m = 1; m <= restored.scratched_listed; ++m) {
        if (prediction.listing_count == ENTRY_SLOTS) return;
        scratched_line(prediction.listing[prediction.listing_count++],
                       restored.scratched[static_cast<std::size_t>(m - 1)]);
    }
}

// Rates and lists the running entries, first on the card as it will be laid out once the
// scores are recorded.
void predict_running(const RaceCard& running, Prediction& prediction, PastRaceTable past_races) {
    engine::rate_field(running, prediction.ratings);
    DisplayTable table;
    const bool listing = past_races != PastRaceTable::order_only;
    tabulate(running, prediction, table, listing);
    // The flags are only shown in the listing.
    std::array<ValueFlags, ENTRY_SLOTS> flags;
    if (listing) {
        std::array<Range, SHOWN_COLUMNS> ranges;
        set_ranges(prediction.ratings, ranges);
        set_flags(prediction.ratings, table, ranges, flags);
    }
    const int32_t n = prediction.ratings.entries;
    // Stable: equal scores keep entry order. The rows are read in score order where they stand.
    std::array<int32_t, ENTRY_SLOTS> order;
    engine::order_field('D', n, std::span<const float, ENTRY_SLOTS>(&table(1, SCORE), ENTRY_SLOTS),
                        order);
    list_ranked(running, n, table, order, flags, prediction, past_races);
    prediction.ranked_count = n;
    if (listing) list_scratched(running, prediction);
}

bool has_scratched_entry(const RaceCard& card) {
    const int32_t n = field_size(card);
    for (int32_t j = 1; j <= n; ++j)
        if (card.is_scratched(j)) return true;
    return false;
}

}  // namespace

void predict_race(const RaceCard& card, Prediction& prediction, PastRaceTable past_races) {
    if (past_races != PastRaceTable::order_only) {
        compose_title(prediction.title);
        compose_headings(card, prediction);
    }
    prediction.listing_count = 0;
    // DELETE_SCRATCHES leaves a card without scratched entries as it is for the engine and the
    // listing: only a card with some has its running entries compacted, in a copy.
    if (has_scratched_entry(card)) {
        card::copy_running_entries(card, prediction.running);
        predict_running(prediction.running, prediction, past_races);
    } else {
        predict_running(card, prediction, past_races);
    }
    prediction.past_race_count = 0;
    // The running entries in the same order as on the card, scratched ones passed over.
    if (past_races == PastRaceTable::listed)
        past_race_lines(card, prediction.past_races, prediction.past_race_count,
                        prediction.standard_times);
}

}  // namespace dorb::predict
