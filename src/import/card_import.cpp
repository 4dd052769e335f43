/*
 * Reads and parses the whole card before the loop, then takes its races one at a time through the
 * global card::RACE_CARD. map_race fills that record, and the file name, the summary and the saved
 * file are all taken from it before the next race overwrites it. Saved files wait in one batch
 * that is committed after the loop, so a race's outcome is final only once the commit has been
 * checked.
 */
#include "import/card_import.h"

#include <algorithm>
#include <cstdio>

#include "card/race_card.h"
#include "card/race_file.h"
#include "import/race_mapping.h"
#include "util/file_units.h"
#include "util/message_text.h"
#include "util/text_utils.h"

namespace dorb::import {

namespace {

std::string warning_line(const char* card_name, int32_t race_number, const Warning& warning) {
    std::string line = util::escaped_for_message(card_name);
    line += ": race " + std::to_string(race_number);
    // A post or past race of 0 means the warning is not tied to one, so that part is left out of
    // the line.
    if (warning.post != 0) line += ", post " + std::to_string(warning.post);
    if (warning.paceline != 0) line += ", past race " + std::to_string(warning.paceline);
    line += ": " + warning.text;
    return line;
}

RaceFileOutcome write_race(const std::string& path, bool replace_existing) {
    if (!replace_existing && util::file_exists(std::string_view(path)))
        return RaceFileOutcome::kept;
    return card::save_race_file(std::string_view(path)) ? RaceFileOutcome::written
                                                        : RaceFileOutcome::write_failed;
}

constexpr std::size_t NOT_IN_BATCH = static_cast<std::size_t>(-1);

}  // namespace

bool import_card(const char* path, const ImportOptions& options, CardImport& result) {
    result = CardImport{};
    std::string bytes;
    Card card;
    if (!read_card_file(path, bytes, result.error) || !card.parse(std::move(bytes), result.error))
        return false;
    std::vector<Warning> warnings;
    // The race files are committed together: the disk is waited for once per card.
    util::ReplaceBatch batch;
    // Runs parallel to result.races: one entry per race, pushed in the same pass, so index i means
    // the same race in both.
    std::vector<std::size_t> batch_index;
    for (const CardRace& race : card.races()) {
        warnings.clear();
        map_race(race, warnings);
        util::Text<card::RACE_FILE_NAME_LENGTH> name;
        card::CONSTRUCT_FILE_NAME(name);
        ImportedRace imported;
        imported.file_name.assign(name.data(), name.size());
        imported.race_number = race.race_number;
        imported.distance = card::RACE_CARD.TODAY_DISTANCE;
        imported.class_code = card::RACE_CARD.TODAY_CLASS;
        imported.entries = card::RACE_CARD.ENTRY_COUNT;
        const bool name_taken =
            std::any_of(result.races.begin(), result.races.end(),
                        [&](const ImportedRace& r) { return r.file_name == imported.file_name; });
        // Dates a century apart share a day number: one race must not replace the other.
        if (name_taken)
            warnings.push_back({0, 0, "the race file name of an earlier race, not written"});
        imported.warnings = static_cast<int32_t>(warnings.size());
        const std::size_t before = batch.size();
        imported.outcome = name_taken ? RaceFileOutcome::name_taken
                                      : write_race(options.directory + "/" + imported.file_name,
                                                   options.replace_existing);
        // If the batch grew during write_race, this race's file sits at the old size; a kept,
        // failed or name_taken race adds nothing and gets NOT_IN_BATCH.
        batch_index.push_back(batch.size() > before ? before : NOT_IN_BATCH);
        for (const Warning& warning : warnings)
            result.warnings.push_back(warning_line(path, race.race_number, warning));
        result.races.push_back(std::move(imported));
    }
    // Until here "written" only means queued; the loop below turns it into write_failed for each
    // file the commit did not complete.
    batch.commit();
    for (std::size_t i = 0; i < result.races.size(); ++i)
        if (batch_index[i] != NOT_IN_BATCH && !batch.committed(batch_index[i]))
            result.races[i].outcome = RaceFileOutcome::write_failed;
    // True says that the card was read; a file that failed shows only in its race's outcome.
    return true;
}

}  // namespace dorb::import
