#pragma once
// The help viewer: the text of a topic from the help file "DORB.hlp", page by page in a box
// over the work area, following linked topics.

#include <cstdint>
#include <string_view>

#include "util/data_files.h"
#include "util/text.h"

namespace dorb::fields {

inline constexpr std::string_view HELP_FILE_NAME = "DORB.hlp";
inline constexpr std::string_view HELP_ON_HELP_TOPIC = "HELP";

// The help text of a run: the help file, or its scratch copy, opened on the first HELP and kept
// open until the object goes.
struct HelpText {
    HelpText() = default;
    HelpText(const HelpText&) = delete;
    HelpText& operator=(const HelpText&) = delete;
    ~HelpText();

    int32_t unit = 0;  // 0 while no help text is open
    bool loaded = false;
    bool open_failed = false;
    // Where the help file was found at start-up: the working directory or the installed data
    // folder.
    util::DataPath path{HELP_FILE_NAME};
};

// Shows the topic (any case) until the user leaves with Escape or Enter; the work area rows
// from WORK_TOP_ROW to 21 are blank afterwards. The file is opened on the first call.
void HELP(HelpText& help, util::TextView topic);
// status 0 when the help file exists; otherwise status 1 and name = "DORB.hlp".
void CHECK_HELP_FILE(HelpText& help, int32_t& status, util::TextRef name);

}  // namespace dorb::fields
