#include "util/message_text.h"

#include <algorithm>

#include "util/file_units.h"
#include "util/text_utils.h"

namespace dorb::util {

std::string escaped_for_message(std::string_view text) {
    // Room for every byte escaped, up to as much as the longest path could need.
    std::string escaped(std::min(4 * text.size(), 4 * MAX_PATH_LENGTH), '\0');
    escaped.resize(escape_control_characters(text, escaped).size());
    return escaped;
}

std::string printable_ascii(std::string_view text) {
    std::string out;
    for (const char c : text) out += c >= ' ' && c <= '~' ? c : '?';
    return out;
}

}  // namespace dorb::util
