#include "driver/unfinished_race.h"

#include <cstdint>
#include <cstdio>

#include "card/race_card.h"
#include "driver/backup_file.h"
#include "driver/main_screen.h"
#include "util/file_units.h"

namespace dorb::driver {

bool take_up_unfinished_race(Frame& frame) {
    if (!util::file_exists(BACKUP_FILE)) return false;
    MAIN_SCREEN(frame, "", card::MISSING, card::MISSING);
    int32_t answer = 0;
    ask_yes_or_no("Take up the unfinished race...?  Y(es) or N(o)", answer);
    if (answer > 0) return true;
    // BACKUP_FILE names a literal, so its data ends in a NUL.
    std::rename(BACKUP_FILE.data(), OLD_BACKUP_FILE);
    return false;
}

}  // namespace dorb::driver
