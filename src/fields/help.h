#pragma once
// The help viewer: the text of a topic from the help file "DORB.hlp", page by page in a box
// over the work area, following linked topics.

#include <cstdint>
#include <string_view>

#include "util/text.h"

namespace dorb::fields {

inline constexpr std::string_view HELP_FILE_NAME = "DORB.hlp";
inline constexpr std::string_view HELP_ON_HELP_TOPIC = "HELP";

// Shows the topic (any case) until the user leaves with Escape or Enter; the work area rows
// from WORK_TOP_ROW to 21 are blank afterwards. The file is opened on the first call.
void HELP(util::TextView topic);
// status 0 when the help file exists; otherwise status 1 and name = "DORB.hlp".
void CHECK_HELP_FILE(int32_t& status, util::TextRef name);

// Closes the help text so that the next HELP opens the file afresh, as at the start of a run.
void forget_help_file();

}  // namespace dorb::fields
