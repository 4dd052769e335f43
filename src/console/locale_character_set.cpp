#include "console/locale_character_set.h"

#include <langinfo.h>

#include <clocale>
#include <cstdlib>
#include <string_view>

namespace dorb::console {

namespace {

// The locale name the system would use, as the variables are consulted.
std::string_view locale_name() {
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') return value;
    }
    return "C";
}

// The character set part of a locale name: between "." and "@".
std::string_view codeset_of_name(std::string_view name) {
    const std::size_t dot = name.find('.');
    if (dot == std::string_view::npos) return {};
    const std::string_view rest = name.substr(dot + 1);
    return rest.substr(0, rest.find('@'));
}

}  // namespace

CharacterSet locale_character_set() {
    CharacterSet set = CharacterSet::ascii;
    if (std::setlocale(LC_CTYPE, "") != nullptr) {
        set = character_set_named(nl_langinfo(CODESET));
    } else {
        set = character_set_named(codeset_of_name(locale_name()));
    }
    std::setlocale(LC_CTYPE, "C");
    return set;
}

}  // namespace dorb::console
