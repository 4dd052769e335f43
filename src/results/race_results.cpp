/*
 * Matches the horses of a chart race to the entries of the global RACE_CARD, writes finishes,
 * odds, names and payoffs into that card and saves it as a race file. record_race loads an
 * existing file into the card first, while create_race has map_chart_race prepare the card from
 * the charts. Both then go through apply_results, which reports in a RaceOutcome. Because the card
 * is shared, one race has to be prepared, applied and saved before the next begins.
 */
#include "results/race_results.h"

#include <algorithm>
#include <array>

#include "card/race_card.h"
#include "card/race_file.h"
#include "results/chart_race_card.h"
#include "results/horse_names.h"
#include "results/odds_jockey_trainer.h"
#include "util/file_units.h"
#include "util/message_text.h"
#include "util/text_utils.h"

namespace dorb::results {

namespace {

using card::RACE_CARD;

// The card keeps names by post, so the slot is first turned into its post. A post outside
// 1..ENTRY_SLOTS gives an empty name and is not used as an index.
std::string file_name_of(int32_t slot) {
    const int32_t post = RACE_CARD.POST_POSITION(slot);
    if (post < 1 || post > card::ENTRY_SLOTS) return {};
    const util::TextView name = RACE_CARD.ENTRY_NAME(post);
    return std::string(name.data(), static_cast<std::size_t>(util::STRLEN(name)));
}

std::string post_and_name(int32_t post, std::string_view name) {
    const std::string printable = util::printable_ascii(name);
    return post == NOT_KNOWN ? printable : std::to_string(post) + " " + printable;
}

// Splits the cents by division so that both decimals are written: 120005 gives "1200.", then '0'
// from 5 / 10 and '5', so 1200.05. The amount must not be negative.
std::string money(int64_t cents) {
    std::string text = std::to_string(cents / 100) + ".";
    text += static_cast<char>('0' + cents % 100 / 10);
    text += static_cast<char>('0' + cents % 10);
    return text;
}

// The first pass goes through all the slots for post and name together before the second accepts
// the name alone, so a full match in a late slot beats a name-only match in an early one. Slots
// already taken are skipped, which keeps two chart entries from claiming one horse. 0 means no
// slot.
int32_t find_slot(const ChartEntry& entry, const std::array<bool, card::ENTRY_SLOTS + 1>& taken) {
    const int32_t count = RACE_CARD.ENTRY_COUNT;
    for (int32_t slot = 1; slot <= count; ++slot)
        if (!taken[slot] && RACE_CARD.POST_POSITION(slot) == entry.post &&
            same_horse(entry.name, file_name_of(slot)))
            return slot;
    for (int32_t slot = 1; slot <= count; ++slot)
        if (!taken[slot] && same_horse(entry.name, file_name_of(slot))) return slot;
    return 0;
}

// Uses the same_horse test that find_slot uses, so a scratched name is matched as loosely or
// strictly as a runner's.
bool listed_as_scratched(const ChartRace& race, std::string_view file_name) {
    return std::any_of(race.scratched.begin(), race.scratched.end(),
                       [&](const std::string& name) { return same_horse(name, file_name); });
}

}  // namespace

void apply_results(const ChartRace& race, RaceOutcome& outcome) {
    card::RaceCard& card = RACE_CARD;
    const int32_t count = card.ENTRY_COUNT < 0 ? 0 : std::min(card.ENTRY_COUNT, card::ENTRY_SLOTS);
    outcome.horses = count;
    // The slot of each chart entry, 0 for none; a race with none found is left as it is.
    std::vector<int32_t> slots(race.entries.size());
    // Indexed by slot number, which starts at 1, hence the extra element.
    std::array<bool, card::ENTRY_SLOTS + 1> taken{};
    // Ends early once every horse of the card is matched; chart entries not reached keep slot 0
    // and are reported below as not in the race file.
    for (std::size_t i = 0; i < race.entries.size() && outcome.matched < count; ++i) {
        slots[i] = find_slot(race.entries[i], taken);
        // For an entry without a match this marks element 0, which the slot loops do not read.
        taken[slots[i]] = true;
        if (slots[i] != 0) ++outcome.matched;
    }
    // This has to come before the first write to the card, so that a chart of another race changes
    // nothing in it.
    if (outcome.matched == 0) {
        outcome.kind = RaceOutcome::Kind::no_horse_matched;
        return;
    }
    outcome.problems = race.problems;
    bool all_found = true;
    for (std::size_t i = 0; i < race.entries.size(); ++i) {
        const ChartEntry& entry = race.entries[i];
        const int32_t slot = slots[i];
        if (slot == 0) {
            all_found = false;
            outcome.problems.push_back("not in the race file: " +
                                       post_and_name(entry.post, entry.name));
            continue;
        }
        // The card's own post is used from here on, since jockey and trainer are stored by post
        // and the chart's number differs when the horse was found by name alone.
        const int32_t post = card.POST_POSITION(slot);
        if (post != entry.post)
            outcome.problems.push_back("found by name at post " + std::to_string(post) + ": " +
                                       post_and_name(entry.post, entry.name));
        card.FINISH_POSITION(slot) = entry.finish;
        record_final_odds(slot, entry.odds);
        record_jockey(post, entry.jockey);
        record_trainer(post, entry.trainer);
        for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n) {
            const int64_t amount = entry.payoffs[n - 1];
            // Compared before narrowing to 32 bits; an amount over the limit is replaced and
            // noted, not truncated.
            const bool fits = amount <= card::LARGEST_ENTRY_AMOUNT;
            card.RESULT_AMOUNT(slot, n) = fits ? static_cast<int32_t>(amount) : NOT_KNOWN;
            if (!fits)
                outcome.problems.push_back(std::string(POOL_NAMES[n - 1]) + " payoff " +
                                           money(amount) + " of post " + std::to_string(post) +
                                           " too large for the race file, kept as not known");
        }
    }
    for (int32_t slot = 1; slot <= count; ++slot) {
        // What remains are the card's horses that no chart entry claimed.
        if (taken[slot]) continue;
        const int32_t post = card.POST_POSITION(slot);
        // With a chart horse unaccounted for, a card horse missing from the chart may be the
        // same horse under another spelling: it is not marked as a non-starter, unless the
        // chart names it among the scratched.
        const bool did_not_start = all_found || listed_as_scratched(race, file_name_of(slot));
        card.FINISH_POSITION(slot) = did_not_start ? 0 : NOT_KNOWN;
        for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n)
            card.RESULT_AMOUNT(slot, n) = did_not_start ? 0 : NOT_KNOWN;
        if (did_not_start) {
            outcome.did_not_start.push_back(post_and_name(post, file_name_of(slot)));
        } else {
            outcome.problems.push_back("not in the chart, left not known: " +
                                       post_and_name(post, file_name_of(slot)));
        }
    }
    for (int32_t n = 1; n <= card::RESULT_AMOUNTS; ++n) {
        const int64_t amount = race.exotics[n - 1];
        const bool fits = amount <= card::LARGEST_RACE_AMOUNT;
        // A zero here is stored as not known, unlike an entry's payoff, where zero is kept. It
        // still fits, so no problem is noted for it.
        card.RACE_RESULT_AMOUNT(n) = fits && amount > 0 ? static_cast<int32_t>(amount) : NOT_KNOWN;
        if (!fits)
            outcome.problems.push_back(std::string(EXOTIC_NAMES[n - 1]) + " payoff " +
                                       money(amount) +
                                       " too large for the race file, kept as not known");
    }
}

// CONSTRUCT_FILE_NAME takes no race of its own, so the track, date and race number are set in the
// global card first. Calling this between preparing a card and saving it would change those fields
// in the saved race.
std::string race_file_path(const Chart& chart, const ChartRace& race,
                           const std::string& directory) {
    card::RaceCard& card = RACE_CARD;
    card.TODAY_TRACK = chart.track;
    card.TODAY_DATE = chart.day_number;
    card.RACE_NUMBER = race.number;
    util::Text<card::RACE_FILE_NAME_LENGTH> name;
    card::CONSTRUCT_FILE_NAME(name);
    // "cards" becomes "cards/", while an empty directory stays empty and gives the bare file name.
    std::string path = directory.empty() || directory.back() == '/' ? directory : directory + "/";
    return path + std::string(name.data(), name.size());
}

RaceOutcome record_race(const ChartRace& race, const std::string& file) {
    RaceOutcome outcome;
    outcome.file = file;
    // A view into outcome.file, which must therefore stay unchanged while path is in use.
    const util::TextView path{std::string_view(outcome.file)};
    if (!util::file_exists(path)) {
        outcome.kind = RaceOutcome::Kind::no_race_file;
        return outcome;
    }
    if (card::load_race_file(path) != 0) {
        outcome.kind = RaceOutcome::Kind::unreadable_file;
        return outcome;
    }
    apply_results(race, outcome);
    // kind starts as recorded and apply_results changes it only to no_horse_matched, so an
    // unmatched race is not written back.
    if (outcome.kind == RaceOutcome::Kind::recorded && !card::save_race_file(path))
        outcome.kind = RaceOutcome::Kind::write_failed;
    return outcome;
}

RaceOutcome create_race(const Chart& chart, const ChartRace& race, const HorseIndex& horses,
                        const std::string& file) {
    RaceOutcome outcome;
    outcome.file = file;
    ChartRace kept;
    std::vector<std::string> warnings;
    map_chart_race(chart, race, horses, kept, warnings);
    // The results come from kept, the race as map_chart_race left it, not from the chart's own
    // race.
    apply_results(kept, outcome);
    // The mapping warnings go in front of the problems found while applying the results.
    outcome.problems.insert(outcome.problems.begin(), warnings.begin(), warnings.end());
    if (kept.entries.empty()) {
        outcome.kind = RaceOutcome::Kind::no_starters;
        return outcome;
    }
    // Replaces whatever kind apply_results left, so it has to follow that call.
    outcome.kind = RaceOutcome::Kind::created;
    for (int32_t slot = 1; slot <= RACE_CARD.ENTRY_COUNT; ++slot)
        if (RACE_CARD.PACELINE_COUNT(slot) > 0) ++outcome.with_past_races;
    if (!card::save_race_file(util::TextView{std::string_view(outcome.file)}))
        outcome.kind = RaceOutcome::Kind::write_failed;
    return outcome;
}

}  // namespace dorb::results
