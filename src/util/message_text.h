#pragma once
// Texts from outside (file names, names read from files) made fit for a message on a terminal,
// so that none of their bytes reaches it as a control sequence. For the tools, which may
// allocate; the interactive program uses escape_control_characters with its own buffer.

#include <string>
#include <string_view>

namespace dorb::util {

// Each control character written as \xNN; other bytes as they are.
std::string escaped_for_message(std::string_view text);
// Printable ASCII only: every other byte becomes '?'.
std::string printable_ascii(std::string_view text);

}  // namespace dorb::util
