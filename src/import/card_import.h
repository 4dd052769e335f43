#pragma once
// Imports a card file: every race of it becomes a race file, named and written as the program
// saves a race. Nothing is written unless the whole card could be read.

#include <cstdint>
#include <string>
#include <vector>

#include "import/card_file.h"

namespace dorb::import {

struct ImportOptions {
    std::string directory = ".";
    bool replace_existing = false;
};

// refreshed: the card data replaced, what the user recorded in the file kept. kept_recorded: not
// replaced, since a horse with results is not running in the card. name_taken: an earlier race
// of the card has the same file name (its date a century away).
enum class RaceFileOutcome { written, refreshed, kept, kept_recorded, write_failed, name_taken };

struct ImportedRace {
    std::string file_name;  // without the directory
    int32_t race_number = 0;
    int32_t distance = -1;
    int32_t class_code = -1;
    int32_t entries = 0;
    int32_t warnings = 0;  // none for a race file that was kept
    RaceFileOutcome outcome = RaceFileOutcome::written;
    int error = 0;  // the errno of a write that failed; 0 when not known
};

struct CardImport {
    std::vector<ImportedRace> races;
    // One line each, naming the card, the race and the post; then one line per kind of money
    // held at its field's largest, counting the card's. None for a race file that was kept.
    std::vector<std::string> warnings;
    CardError error;
};

// False when the card could not be read (the reason in result.error); then no file is written.
bool import_card(const char* path, const ImportOptions& options, CardImport& result);

}  // namespace dorb::import
