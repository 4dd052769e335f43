/*
 * Settles before a batch run whether the track list is there: either answers are held from now on,
 * or the caller gets a message to print.
 */
#include "card/track_list_for_run.h"

#include <cstdint>

#include "card/track_file.h"
#include "util/data_files.h"
#include "util/message_text.h"
#include "util/text_utils.h"

namespace dorb::card {

bool hold_track_list_for_run(std::string& problem) {
    int32_t status = 0;
    util::Text<1024> file;  // as long as any name the list takes
    CHECK_TRACK_FILE(status, file);
    if (status == 0) {
        // This only sets a flag; the list itself is opened by the first name look-up.
        hold_track_list();
        return true;
    }
    const auto length = static_cast<std::size_t>(util::STRLEN(file));
    problem = util::escaped_for_message(std::string_view(file.data(), length)) + ": cannot open";
    // A named file is taken as given, so only the default has places to list.
    if (!track_reference_file_named()) {
        util::Text<2 * util::DATA_PATH_LENGTH + 16> places;
        util::data_file_places(places);
        problem += " (looked for in " +
                   std::string(places.data(), static_cast<std::size_t>(util::STRLEN(places))) + ")";
    }
    return false;
}

}  // namespace dorb::card
