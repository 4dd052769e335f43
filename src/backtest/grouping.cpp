/*
 * Sorts races into groups for a report split by one property. The table SPLITS ties each split to
 * its command-line name, headings and label width, and group_of turns a race into a key whose
 * order and label decide where its group is listed. Bands have their number as order, while names
 * share order 0 and so fall back on the alphabet. The margin split needs two steps: quarter_edges
 * draws the edges from the counted margins, and group_of is then given them.
 */
#include "backtest/grouping.h"

#include <algorithm>
#include <array>

#include "backtest/figures.h"
#include "card/labels.h"
#include "card/race_class.h"

namespace dorb::backtest {

namespace {

constexpr int32_t SHORT_LABEL = 10;
constexpr int32_t NAME_LABEL = 15;

// Names held in the table itself: constant data, nothing to relocate at start-up.
struct SplitName {
    // The sizes include the ending NUL: "distance" fills name and "Final odds" fills title, and a
    // longer text would not compile.
    char name[9];
    Split split;
    char title[11];
    char phrase[40];
    int32_t label_width;
};

// The order of the rows is the order split_choices lists them in. Split::none has no row, so a
// lookup of it finds nothing.
constexpr std::array<SplitName, 10> SPLITS = {{
    {"track", Split::track, "Track", "track", SHORT_LABEL},
    {"class", Split::race_class, "Class", "class", SHORT_LABEL},
    {"distance", Split::distance, "Distance", "distance", SHORT_LABEL},
    {"field", Split::field, "Field", "field size", SHORT_LABEL},
    {"jockey", Split::jockey, "Jockey", "jockey", NAME_LABEL},
    {"trainer", Split::trainer, "Trainer", "trainer", NAME_LABEL},
    {"surface", Split::surface, "Surface", "surface", NAME_LABEL},
    {"odds", Split::odds, "Final odds", "final odds", NAME_LABEL},
    {"layoff", Split::layoff, "Days off", "days since its last race", NAME_LABEL},
    {"margin", Split::margin, "Margin", "score margin, in quarters of the races", NAME_LABEL},
}};

constexpr std::string_view NOT_GIVEN = "?";
constexpr std::string_view NOT_KNOWN_LABEL = "not known";
// The one-half sign of the distance labels is a code page 437 character; the report is plain.
constexpr char ONE_HALF_SIGN = '\xAB';

// Lower limits of the final odds bands, in hundredths to one dollar.
constexpr std::array<int32_t, 3> ODDS_EDGES = {200, 500, 1000};
// One label more than there are edges, since a band number runs from 0 to the number of edges. A
// new edge needs a new label.
constexpr char ODDS_LABELS[4][16] = {"under 2-1", "2-1 to 5-1", "5-1 to 10-1", "10-1 or longer"};
// Upper limits, in days, of the layoff bands but the last.
constexpr std::array<int32_t, 3> LAYOFF_LIMITS = {29, 60, 180};
constexpr char LAYOFF_LABELS[4][10] = {"under 30", "30-60", "61-180", "over 180"};

// Text from a file as plain printable characters, so no control sequence reaches a terminal.
std::string printable(std::string_view text) {
    std::string label;
    // Bytes above '~' become "?" whether char is signed or not, as a negative value fails the
    // first test.
    for (char ch : trimmed(text)) label += ch >= ' ' && ch <= '~' ? ch : '?';
    return label;
}

std::string track_label(const RaceOutcome& race) {
    std::string label;
    // The range starts at '!', not at a space, so a space inside a track code also shows as "?".
    for (char ch : trimmed(race.track.view())) label += ch >= '!' && ch <= '~' ? ch : '?';
    return label.empty() ? std::string(NOT_GIVEN) : label;
}

std::string class_label(int32_t class_code) {
    const std::string label = trimmed(card::CLASS_TABLE.label_of(class_code).view());
    return label.empty() ? std::string(NOT_GIVEN) : label;
}

std::string distance_label(int32_t yards) {
    std::string label;
    for (char ch : trimmed(card::DISTANCE_TABLE.label_of(yards).view())) {
        if (ch == ONE_HALF_SIGN)
            label += " 1/2";
        else
            label += ch;
    }
    if (!label.empty()) return label;
    // A distance without a label in the table is shown in yards, 1234 as "1234 yd"; zero or less
    // gives "?".
    return yards > 0 ? std::to_string(yards) + " yd" : std::string(NOT_GIVEN);
}

GroupKey not_known_group() {
    return {NOT_KNOWN_ORDER, std::string(NOT_KNOWN_LABEL)};
}

GroupKey name_group(const std::string& name) {
    const std::string label = printable(name);
    return label.empty() ? not_known_group() : GroupKey{0, label};
}

GroupKey odds_group(int32_t odds) {
    if (odds == NOT_KNOWN) return not_known_group();
    // upper_bound puts an edge in the band above it: 199 is "under 2-1", 200 is "2-1 to 5-1" and
    // 1000 is "10-1 or longer".
    const auto band =
        std::upper_bound(ODDS_EDGES.begin(), ODDS_EDGES.end(), odds) - ODDS_EDGES.begin();
    return {static_cast<int32_t>(band), std::string(ODDS_LABELS[static_cast<std::size_t>(band)])};
}

GroupKey layoff_group(int32_t days) {
    if (days == NOT_KNOWN) return {NOT_KNOWN_ORDER, "first start"};
    // lower_bound keeps a limit in its own band, unlike the odds: 29 days is "under 30", 30 and 60
    // are "30-60", and 181 is "over 180".
    const auto band =
        std::lower_bound(LAYOFF_LIMITS.begin(), LAYOFF_LIMITS.end(), days) - LAYOFF_LIMITS.begin();
    return {static_cast<int32_t>(band), std::string(LAYOFF_LABELS[static_cast<std::size_t>(band)])};
}

const SplitName* find_split(Split split) {
    for (const SplitName& s : SPLITS)
        if (s.split == split) return &s;
    return nullptr;
}

}  // namespace

// Names must match exactly, case included. On false, split is left as it was.
bool split_named(std::string_view name, Split& split) {
    for (const SplitName& s : SPLITS) {
        if (std::string_view(s.name) != name) continue;
        split = s.split;
        return true;
    }
    return false;
}

std::string split_choices() {
    std::string choices;
    for (std::size_t n = 0; n < SPLITS.size(); ++n) {
        // The last name is joined by " or " and the others by commas: "..., odds, layoff or
        // margin".
        if (n > 0) choices += n + 1 == SPLITS.size() ? " or " : ", ";
        choices += SPLITS[n].name;
    }
    return choices;
}

std::string_view split_title(Split split) {
    const SplitName* s = find_split(split);
    return s ? s->title : std::string_view();
}

std::string_view split_phrase(Split split) {
    const SplitName* s = find_split(split);
    return s ? s->phrase : std::string_view();
}

int32_t split_label_width(Split split) {
    const SplitName* s = find_split(split);
    return s ? s->label_width : SHORT_LABEL;
}

GroupKey margin_group(int32_t margin, std::span<const int32_t> edges) {
    if (margin == NOT_KNOWN) return {NOT_KNOWN_ORDER, "second unrated"};
    // With edges 5, 12 and 20, a margin of 4 gives "0-4", 5 gives "5-11" and 25 gives "20+". The
    // edges must be in rising order for the search to work.
    const auto band = std::upper_bound(edges.begin(), edges.end(), margin) - edges.begin();
    const int32_t low = band == 0 ? 0 : edges[static_cast<std::size_t>(band - 1)];
    // Tested before the upper edge is read, as the last band has none. With no edges at all, every
    // known margin lands in "0+".
    if (static_cast<std::size_t>(band) == edges.size())
        return {static_cast<int32_t>(band), std::to_string(low) + "+"};
    return {static_cast<int32_t>(band),
            std::to_string(low) + "-" + std::to_string(edges[static_cast<std::size_t>(band)] - 1)};
}

GroupKey folded_group() {
    // One past the order of what is not known, which makes this group the last in the list.
    return {NOT_KNOWN_ORDER + 1, "other"};
}

// The top pick's details come from picks[0]. For Split::none the result is a key of order 0 with
// an empty label.
GroupKey group_of(Split split, const RaceOutcome& race, std::span<const int32_t> margin_edges) {
    const PickOutcome& top = race.picks[0];
    switch (split) {
        case Split::track:
            return {0, track_label(race)};
        case Split::race_class:
            return {race.class_code, class_label(race.class_code)};
        case Split::distance:
            return {race.distance, distance_label(race.distance)};
        case Split::field:
            return {race.starters, std::to_string(race.starters)};
        case Split::jockey:
            return name_group(race.top_jockey);
        case Split::trainer:
            return name_group(race.top_trainer);
        case Split::surface:
            return card::is_turf_form(race.class_code) ? GroupKey{1, "Turf"} : GroupKey{0, "Dirt"};
        case Split::odds:
            return odds_group(top.final_odds);
        case Split::layoff:
            return layoff_group(top.layoff);
        case Split::margin:
            return margin_group(score_margin(race), margin_edges);
        case Split::none:
            break;
    }
    return {};
}

// Example: margins 0, 3 and 8 with 5, 4 and 3 races make 12 races and the places 3, 6 and 9. Place
// 3 falls on margin 0 and gives no edge, place 6 on margin 3 and place 9 on margin 8, so the edges
// are 3 and 8 and the bands hold 5, 4 and 3 races.
std::vector<int32_t> quarter_edges(const std::map<int32_t, int64_t>& races_by_margin) {
    std::vector<int32_t> edges;
    int64_t races = 0;
    for (const auto& [margin, count] : races_by_margin) races += count;
    // An empty map has no first margin to read below.
    if (races == 0) return edges;
    // The margin of the race at each quarter's place, were the races listed by margin.
    auto at = races_by_margin.begin();
    const int32_t smallest = at->first;
    int64_t through = at->second;  // the races of the margins up to at's
    for (int64_t quarter = 1; quarter < 4; ++quarter) {
        // At most three quarters of the races, rounded down, so place is less than races and the
        // walk stops before the end of the map.
        const int64_t place = quarter * races / 4;
        while (through <= place) through += (++at)->second;
        const int32_t edge = at->first;
        // An edge at the smallest margin would leave the first band empty. One margin can also
        // hold several quarters' places, and its edge is then added once.
        if (edge > smallest && (edges.empty() || edge > edges.back())) edges.push_back(edge);
    }
    return edges;
}

}  // namespace dorb::backtest
