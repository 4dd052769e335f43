/*
 * Fills the shared RACE_CARD from one race of a chart. map_chart_race resets the card, writes the
 * race's conditions, filters and sorts the starters, then hands each to starter, which looks up
 * the horse's earlier starts and has past_race write them as past lines. race_values turns chart
 * values into card values for today's race and past ones, so both are coded alike. The horse index
 * must be sorted before it is passed in.
 */
#include "results/chart_race_card.h"

#include <algorithm>
#include <pugixml.hpp>

#include "card/horse_name.h"
#include "card/imported_values.h"
#include "card/track_file.h"
#include "results/chart_text.h"
#include "results/odds_jockey_trainer.h"
#include "util/message_text.h"

namespace dorb::results {

namespace {

using card::MISSING;
using card::RACE_CARD;
using card::RaceKind;


// Folds only a to z, so the result does not depend on the locale. An empty word is found in any
// text.
bool contains_ignoring_case(std::string_view text, std::string_view word) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c; };
    // Written as a sum because text.size() - word.size() would wrap round to a huge unsigned
    // number when the word is longer than the text.
    for (std::size_t at = 0; at + word.size() <= text.size(); ++at) {
        std::size_t i = 0;
        while (i < word.size() && upper(text[at + i]) == upper(word[i])) ++i;
        if (i == word.size()) return true;
    }
    return false;
}

// The first matching word wins, so the order of the tests decides a type with several. "Maiden
// Claiming" is settled by the first test and never reaches the plain Claiming one.
RaceKind race_kind(std::string_view type) {
    if (contains_ignoring_case(type, "Maiden"))
        return contains_ignoring_case(type, "Claiming") ? RaceKind::maiden_claiming
                                                        : RaceKind::maiden_special_weight;
    // "Handicap Stakes" is a stakes race, "Allowance Optional Claiming" an allowance.
    if (contains_ignoring_case(type, "Stakes")) return RaceKind::stakes;
    if (contains_ignoring_case(type, "Allowance")) return RaceKind::allowance;
    if (contains_ignoring_case(type, "Claiming")) return RaceKind::claiming;
    if (contains_ignoring_case(type, "Handicap")) return RaceKind::handicap;
    return RaceKind::other;
}

// The race's claiming price: the highest its starters were entered for.
int64_t claiming_price(const ChartRace& race) {
    int64_t highest = NOT_KNOWN;
    for (const ChartEntry& entry : race.entries) highest = std::max(highest, entry.claim_price);
    // A highest price of 0 counts as not given, and so does a race without entries.
    return highest > 0 ? highest : NOT_KNOWN;
}

// Only the first two characters count, so any text beginning with "3U" gives AGE_THREE_UP. Fives
// and up share the group of fours and up; an empty or unlisted code gives MISSING.
int32_t age_group(std::string_view restriction) {
    const std::string_view code = restriction.substr(0, 2);
    if (code == "02") return card::AGE_TWO;
    if (code == "03") return card::AGE_THREE;
    if (code == "3U" || code == "3u") return card::AGE_THREE_UP;
    if (code == "4U" || code == "4u" || code == "5U" || code == "5u") return card::AGE_FOUR_UP;
    return MISSING;
}

// The chart's UTF-8 name in Latin-1, the card import's form of a name.
// Within lowest..highest, else not given with a warning.
int32_t ranged(int32_t value, int64_t lowest, int64_t highest, const std::string& what,
               std::vector<std::string>& warnings) {
    // A value not given passes without a warning, since nothing is dropped. Both bounds are
    // themselves allowed.
    if (value == NOT_KNOWN || (value >= lowest && value <= highest)) return value;
    warnings.push_back(what + " " + std::to_string(value) + " outside " + std::to_string(lowest) +
                       " to " + std::to_string(highest) + ", left out");
    return MISSING;
}

// The same range test as ranged, but silent, for the weights of past races.
int32_t within(int32_t value, int64_t lowest, int64_t highest) {
    return value >= lowest && value <= highest ? value : MISSING;
}

// Writes past line k of the horse in slot. The start must be one that earlier_starts filled in,
// because its chart, race and entry pointers are all followed.
void past_race(int32_t slot, int32_t k, const ChartStart& start) {
    card::RaceCard& c = RACE_CARD;
    const ChartEntry& entry = *start.entry;
    // No warnings are collected here; otherwise an oddity in an old race would be reported again
    // for each starter that ran in it.
    const RaceValues values = race_values(*start.race, nullptr);
    c.PL_DATE(slot, k) = start.chart->day_number;
    int32_t track = MISSING;
    card::GET_TRACK_ID(track, start.chart->track);
    c.PL_TRACK(slot, k) = track;
    c.PL_DISTANCE(slot, k) = values.distance;
    c.PL_CONDITION(slot, k) = values.condition;
    c.PL_CLASS(slot, k) = values.class_code;
    c.PL_PRICE(slot, k) = values.price;
    c.PL_WEIGHT(slot, k) = within(entry.weight, card::LIGHTEST, card::HEAVIEST);
    c.PL_BREAK_CALL(slot, k) = card::call_position(entry.start_position);
    c.PL_STRETCH_CALL(slot, k) = card::call_position(entry.stretch_position);
    c.PL_FINISH_CALL(slot, k) = card::call_position(entry.finish);
    bool held = false;
    // The finish call stored just above decides: first place is 0 lengths behind whatever margin
    // the chart gives. A beaten horse with a margin of 0 or none gets MISSING, so it does not look
    // level with the winner.
    c.PL_LENGTHS(slot, k) = c.PL_FINISH_CALL(slot, k) == 1 ? 0
                            : entry.final_lengths > 0
                                ? card::lengths_behind(int64_t{entry.final_lengths} * 10, held)
                                : MISSING;
    c.PL_TIME(slot, k) = values.time;
    c.PL_SPEED_INDEX(slot, k) = card::speed_index(entry.speed_rating);
}

// Most values are filed by slot, but the name, jockey and trainer by post. The two differ once a
// post is empty: with posts 1, 2 and 5, the last starter has slot 3 and post 5.
void starter(const Chart& chart, const ChartEntry& entry, int32_t slot, const HorseIndex& horses,
             std::vector<std::string>& warnings) {
    card::RaceCard& c = RACE_CARD;
    const int32_t post = entry.post;
    const std::string whose = "post " + std::to_string(post) + ": ";
    c.POST_POSITION(slot) = post;
    c.set_scratched(slot, false);
    card::horse_name(latin1_of(entry.name), c.ENTRY_NAME(post));
    // Set before the sex, because sex_code takes the age as stored here, after the range check.
    c.ENTRY_AGE(slot) = ranged(entry.age, card::YOUNGEST, card::OLDEST, whose + "age", warnings);
    c.ENTRY_SEX(slot) = card::sex_code(entry.sex, c.ENTRY_AGE(slot));
    c.TODAY_WEIGHT(slot) =
        ranged(entry.weight, card::LIGHTEST, card::HEAVIEST, whose + "weight", warnings);
    // The year's records stay not given: a chart holds none.
    record_final_odds(slot, entry.odds);
    record_jockey(post, entry.jockey);
    record_trainer(post, entry.trainer);
    PastStarts starts;
    const std::size_t count = horses.earlier_starts(entry.name, chart.day_number, starts);
    int32_t streak = 0;
    // Runs from the most recent start back to the first one where the horse was not favourite:
    // yes, yes, no, yes gives a streak of 2.
    while (static_cast<std::size_t>(streak) < count &&
           starts[static_cast<std::size_t>(streak)].favourite)
        ++streak;
    c.FAVORITE_STREAK(slot) = streak;
    for (std::size_t k = 0; k < count; ++k) past_race(slot, static_cast<int32_t>(k + 1), starts[k]);
    c.PACELINE_COUNT(slot) = static_cast<int32_t>(count);
}

}  // namespace

// A distance, type or price the chart does not give passes quietly; the warnings are for one that
// was given but could not be used as it stands.
RaceValues race_values(const ChartRace& race, std::vector<std::string>* warnings) {
    RaceValues values;
    const auto warn = [&](const std::string& text) {
        if (warnings) warnings->push_back(text);
    };
    if (race.distance != NOT_KNOWN) {
        values.distance = card::standard_distance(race.distance);
        if (values.distance == MISSING)
            warn("distance " + std::to_string(race.distance) +
                 " yards is not a standard distance, left out");
    }
    const RaceKind kind = race_kind(race.type);
    if (kind == RaceKind::other && !race.type.empty())
        warn("race type \"" + util::printable_ascii(race.type) + "\" unknown, class left out");
    values.class_code =
        card::class_code_of(kind, race.name, race.surface == "T" || race.surface == "t");
    const bool by_claim = card::priced_by_claim(kind);
    // The kind picks which money is the price. A race priced by claim but without a claiming price
    // does not fall back on its purse; it ends as MISSING.
    const int64_t price = by_claim ? claiming_price(race) : race.purse;
    bool held = false;
    values.price =
        price == NOT_KNOWN ? MISSING : card::held_money(price, card::LARGEST_PRICE, held);
    if (held)
        warn(std::string(by_claim ? "claiming price " : "purse ") + std::to_string(price) +
             " held at " + std::to_string(card::LARGEST_PRICE));
    values.age_group = age_group(race.age_restriction);
    values.condition = card::track_condition(race.condition);
    // A time of 0 or less counts as not given. The multiplication is done in 64 bits so that it
    // cannot overflow.
    values.time = race.win_time > 0 ? card::time_in_fifths(int64_t{race.win_time} * 10) : MISSING;
    return values;
}

// race is still read after kept.entries is cleared, so kept must be a different object or the
// starters would be lost.
void map_chart_race(const Chart& chart, const ChartRace& race, const HorseIndex& horses,
                    ChartRace& kept, std::vector<std::string>& warnings) {
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);
    card::RaceCard& c = RACE_CARD;
    c.TODAY_TRACK = chart.track;
    c.TODAY_DATE = chart.day_number;
    c.RACE_NUMBER = race.number;
    const RaceValues values = race_values(race, &warnings);
    c.TODAY_DISTANCE = values.distance;
    c.TODAY_CLASS = values.class_code;
    c.TODAY_PRICE = values.price;
    // values also holds the track condition and the winning time, which are not copied because
    // today's card is made without the race's results.
    c.AGE_GROUP = values.age_group;

    kept = race;
    kept.entries.clear();
    // The extra place lets a post number index the array directly, up to ENTRY_SLOTS itself.
    std::array<bool, card::ENTRY_SLOTS + 1> taken{};
    for (const ChartEntry& entry : race.entries) {
        const std::string name = util::printable_ascii(entry.name);
        // Missing and too high posts are ruled out before taken is indexed by the post.
        if (entry.post == NOT_KNOWN) {
            warnings.push_back("post position not given, " + name + " left out");
        } else if (entry.post > card::ENTRY_SLOTS) {
            warnings.push_back("post position " + std::to_string(entry.post) + " above " +
                               std::to_string(card::ENTRY_SLOTS) + ", " + name + " left out");
        } else if (taken[static_cast<std::size_t>(entry.post)]) {
            warnings.push_back("post position " + std::to_string(entry.post) + " given twice, " +
                               name + " left out");
        } else {
            // Of two starters with the same post, the first in chart order stays and the later one
            // is dropped.
            taken[static_cast<std::size_t>(entry.post)] = true;
            kept.entries.push_back(entry);
        }
    }
    // Slots are handed out in this order, and the highest post is later read from the last entry.
    std::stable_sort(kept.entries.begin(), kept.entries.end(),
                     [](const ChartEntry& a, const ChartEntry& b) { return a.post < b.post; });
    int32_t slot = 0;
    for (const ChartEntry& entry : kept.entries) starter(chart, entry, ++slot, horses, warnings);
    c.ENTRY_COUNT = slot;
    // Kept posts 1, 2 and 5 give an ENTRY_COUNT of 3 but PROGRAM_ENTRIES of 5.
    c.PROGRAM_ENTRIES = kept.entries.empty() ? 0 : kept.entries.back().post;
}

}  // namespace dorb::results
