/*
 * Runs READ_FILE or WRITE_FILE on a unit obtained for that call; loading passes the result code
 * on, saving reports whether it was zero.
 */
#include "card/race_file.h"
#include "util/file_units.h"

namespace dorb::card {

int32_t load_race_file(util::TextView name) {
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    int32_t result = 0;
    READ_FILE(result, unit, name);
    return result;
}

bool save_race_file(util::TextView name) {
    int32_t unit = 0;
    util::NEXT_AVAILABLE_UNIT(unit);
    int32_t result = 0;
    WRITE_FILE(result, unit, name);
    return result == 0;
}

}  // namespace dorb::card
