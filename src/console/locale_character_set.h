#pragma once
// The character set the terminal is written in, as the user's locale says.

#include "console/narrow_code_page.h"

namespace dorb::console {

// The character set of the locale (LC_ALL, LC_CTYPE, LANG). A locale that is not installed is
// judged by the character set its name gives ("en_US.UTF-8"). The program itself keeps running
// in the "C" locale.
CharacterSet locale_character_set();

}  // namespace dorb::console
