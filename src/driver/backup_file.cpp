/*
 * Writes the race card to one fixed file name and deletes that file, each time on a newly picked
 * unit.
 */
#include "driver/backup_file.h"

#include "card/race_file.h"
#include "util/file_units.h"

namespace dorb::driver {

void BACKUP_FILE_NAME(util::TextRef name) {
    name.assign(BACKUP_FILE);
}

void WRITE_BACKUP_FILE() {
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    int32_t result = 0;
    card::WRITE_FILE(result, unit, BACKUP_FILE);
}

void DELETE_BACKUP_FILE() {
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    // Without a backup the open fails and there is nothing to delete.
    if (util::open_file(unit, BACKUP_FILE, util::FileMode::read_existing) == util::IoStatus::ok) {
        util::close_file(unit, true);
    }
}

}  // namespace dorb::driver
