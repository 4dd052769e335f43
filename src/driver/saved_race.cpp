/*
 * Builds a race file name from the card's own track, date and race number and, when that file
 * exists, loads it over the card. The same name serves as the race's identity: note_loaded_race
 * keeps it, and loaded_race_chosen builds it anew from the card to compare.
 */
#include "driver/saved_race.h"

#include <cstdint>
#include <string_view>

#include "card/race_card.h"
#include "card/race_file.h"
#include "fields/editing.h"
#include "util/file_units.h"

namespace dorb::driver {

namespace {

using FileName = util::Text<card::RACE_FILE_NAME_LENGTH>;

constexpr std::string_view RACE_LOADED_MESSAGE = "<Saved Race Loaded>";

// A message that reports success, so without the bell.
void display_quiet_message(std::string_view message) {
    fields::DISABLE_ERROR_BELL();
    fields::DISPLAY_ERROR(message);
    fields::ENABLE_ERROR_BELL();
}

}  // namespace

bool take_up_saved_race() {
    FileName name;
    card::CONSTRUCT_FILE_NAME(name);
    if (!util::file_exists(name)) return false;
    const int32_t result = card::load_race_file(name);
    if (result == 0) {
        card::arrange_by_post_position();
        display_quiet_message(RACE_LOADED_MESSAGE);
        return true;
    }
    // A failed read leaves part of the file on the card: start the chosen race afresh.
    int32_t status = 0;
    card::DATA_INITIALIZATION(status);
    // The name was built before the load, so it can give the reset card its track, date and race
    // number back.
    card::DECOMPOSE_FILE_NAME(name);
    fields::DISPLAY_ERROR(result == 1 ? fields::message::FILE_READ_ERROR
                                      : fields::message::FILE_OPEN_ERROR);
    return false;
}

void note_loaded_race(NotedRace& noted, bool loaded) {
    noted.clear();
    if (loaded) card::CONSTRUCT_FILE_NAME(noted);
}

bool loaded_race_chosen(const NotedRace& noted) {
    // Nothing noted means no loaded race to differ from, so any choice passes.
    if (noted.blank()) return true;
    FileName chosen;
    card::CONSTRUCT_FILE_NAME(chosen);
    return chosen == noted;
}

}  // namespace dorb::driver
