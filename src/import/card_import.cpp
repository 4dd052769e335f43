/*
 * Reads and splits the whole card, then takes its races one at a time through the global
 * card::RACE_CARD: map_race fills it, the file name is made, and write_race saves it. Because that
 * one card is shared, a race must be finished before the next is mapped. The saves gather in a
 * batch that is committed after the last race, so an outcome is final only then. Warnings are
 * listed race by race, except those for money held at a limit, which are counted over the card.
 */
#include "import/card_import.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <unordered_set>

#include "card/race_card.h"
#include "card/race_file.h"
#include "import/race_mapping.h"
#include "import/recorded_fields.h"
#include "util/file_units.h"
#include "util/message_text.h"
#include "util/text_utils.h"

namespace dorb::import {

namespace {

std::string warning_line(const char* card_name, int32_t race_number, const Warning& warning) {
    std::string line = util::escaped_for_message(card_name);
    line += ": race " + std::to_string(race_number);
    if (warning.post != 0) line += ", post " + std::to_string(warning.post);
    if (warning.paceline != 0) line += ", past race " + std::to_string(warning.paceline);
    line += ": " + warning.text;
    return line;
}

// "$1,000,000"
std::string dollars(int64_t amount) {
    const std::string digits = std::to_string(amount);
    std::string text = "$";
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in where the digits left are a multiple of three, but not before the first.
        // For 1000000 that is at i = 1, with six left, and at i = 4, with three.
        if (i != 0 && (digits.size() - i) % 3 == 0) text += ',';
        text += digits[i];
    }
    return text;
}

// How often each money field was held at its largest on the card.
struct MoneyHeld {
    const char* what = nullptr;
    int64_t largest = 0;
    int32_t count = 0;
};

std::string money_line(const char* card_name, const MoneyHeld& held) {
    std::string what = held.what;
    if (held.count != 1 && what.back() != 's') what += 's';
    return util::escaped_for_message(card_name) + ": " + std::to_string(held.count) + " " + what +
           " above " + dollars(held.largest) + " held at " + dollars(held.largest);
}

// A race file already there: replaced only with --force, and then what the user recorded in it
// is carried into the fresh card.
RaceFileOutcome write_race(const std::string& path, bool replace_existing, int& error) {
    RaceFileOutcome written = RaceFileOutcome::written;
    if (util::file_exists(std::string_view(path))) {
        if (!replace_existing) return RaceFileOutcome::kept;
        // Loading the old file overwrites RACE_CARD, so the new race is set aside first and put
        // back once the old one is copied out. An old file that cannot be loaded has nothing to
        // carry over and is simply replaced.
        const auto fresh = std::make_unique<card::RaceCard>(card::RACE_CARD);
        const bool readable = card::load_race_file(std::string_view(path)) == 0;
        const auto recorded = std::make_unique<card::RaceCard>(card::RACE_CARD);
        card::RACE_CARD = *fresh;
        if (readable && holds_recorded_fields(*recorded)) {
            // Returning here leaves the old file as it was, since nothing has been saved yet.
            if (!carry_recorded_fields(*recorded, card::RACE_CARD))
                return RaceFileOutcome::kept_recorded;
            written = RaceFileOutcome::refreshed;
        }
    }
    // Cleared so that a save failing without setting errno reports 0, not the code of some earlier
    // call.
    errno = 0;
    if (card::save_race_file(std::string_view(path))) return written;
    error = errno;
    return RaceFileOutcome::write_failed;
}

// Warnings describe the card's data, so they are left out where the old file stays in place. A
// failed write or a taken name still lists them.
bool listed(RaceFileOutcome outcome) {
    return outcome != RaceFileOutcome::kept && outcome != RaceFileOutcome::kept_recorded;
}

constexpr std::size_t NOT_IN_BATCH = static_cast<std::size_t>(-1);

}  // namespace

bool import_card(const char* path, const ImportOptions& options, CardImport& result) {
    result = CardImport{};
    util::FileBytes bytes;
    Card card;
    if (!read_card_file(path, bytes, result.error) || !card.parse(std::move(bytes), result.error))
        return false;
    std::vector<Warning> warnings;
    std::vector<MoneyHeld> money_held;
    std::unordered_set<std::string> names;
    // The race files are committed together: the disk is waited for once per group of them.
    util::ReplaceBatch batch;
    // Runs parallel to result.races: the place of each race's file in the batch, or NOT_IN_BATCH.
    std::vector<std::size_t> batch_index;
    for (const CardRace& race : card.races()) {
        warnings.clear();
        map_race(race, warnings);
        util::Text<card::RACE_FILE_NAME_LENGTH> name;
        card::CONSTRUCT_FILE_NAME(name);
        ImportedRace imported;
        imported.file_name.assign(name.data(), name.size());
        imported.race_number = race.race_number;
        // Read before write_race, which may load another race over RACE_CARD.
        imported.distance = card::RACE_CARD.TODAY_DISTANCE;
        imported.class_code = card::RACE_CARD.TODAY_CLASS;
        imported.entries = card::RACE_CARD.ENTRY_COUNT;
        // Dates a century apart share a day number: one race must not replace the other.
        const bool name_taken = !names.insert(imported.file_name).second;
        if (name_taken)
            warnings.push_back({0, 0, "the race file name of an earlier race, not written"});
        // The save is not handed the batch, so growth shows whether this race's file joined it. If
        // the size goes from 4 to 5, the file is number 4.
        const std::size_t before = batch.size();
        imported.outcome = name_taken ? RaceFileOutcome::name_taken
                                      : write_race(options.directory + "/" + imported.file_name,
                                                   options.replace_existing, imported.error);
        batch_index.push_back(batch.size() > before ? before : NOT_IN_BATCH);
        if (listed(imported.outcome)) {
            // Counts the money warnings too, though they get no line of their own here.
            imported.warnings = static_cast<int32_t>(warnings.size());
            for (const Warning& warning : warnings) {
                if (warning.money_held == nullptr) {
                    result.warnings.push_back(warning_line(path, race.race_number, warning));
                    continue;
                }
                auto held =
                    std::find_if(money_held.begin(), money_held.end(), [&](const MoneyHeld& m) {
                        // Both the text and the limit must match, so one kind of money with two
                        // limits gets two lines.
                        return std::string_view(m.what) == warning.money_held &&
                               m.largest == warning.largest;
                    });
                if (held == money_held.end())
                    held =
                        money_held.insert(money_held.end(), {warning.money_held, warning.largest});
                ++held->count;
            }
        }
        result.races.push_back(std::move(imported));
    }
    for (const MoneyHeld& held : money_held) result.warnings.push_back(money_line(path, held));
    batch.commit();
    for (std::size_t i = 0; i < result.races.size(); ++i)
        if (batch_index[i] != NOT_IN_BATCH && !batch.committed(batch_index[i])) {
            // A race marked written or refreshed in the loop turns into a failure if its file did
            // not get through the commit.
            result.races[i].outcome = RaceFileOutcome::write_failed;
            result.races[i].error = batch.error(batch_index[i]);
        }
    // True means the card was read; a caller must look at each race's outcome to learn of failed
    // writes.
    return true;
}

}  // namespace dorb::import
