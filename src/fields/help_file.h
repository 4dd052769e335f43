#pragma once
// Reading the help text: topics are found by reading it from the start.

#include <cstdint>

#include "fields/help.h"
#include "util/text.h"

namespace dorb::fields {

inline constexpr std::size_t HELP_LINE_LENGTH = 256;
using HelpLine = util::Text<HELP_LINE_LENGTH>;

enum HelpStatus : int32_t {
    HELP_FOUND = 0,
    HELP_NOT_OPENED = 1,
    HELP_NOT_FOUND = 2,
    HELP_CORRUPTED = 3,
};

// Opens the help text unless that was tried already this run.
void load_help_text(HelpText& help);
// Searches from the first line; after HELP_FOUND the next line read is the topic's opening line.
HelpStatus find_help_topic(HelpText& help, util::TextView topic);
// True when the line begins with the two characters of mark ("/*" or "*/").
bool help_line_begins(const HelpLine& line, util::TextView mark);
// The next line; false at the end of the text (a read error ends it too).
bool read_help_line(HelpText& help, HelpLine& line);

}  // namespace dorb::fields
