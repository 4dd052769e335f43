#include "results/horse_names.h"

namespace dorb::results {

std::string name_key(std::string_view name) {
    // A race file cuts names at 18 characters, so a suffix may have lost its closing bracket.
    const std::size_t suffix = name.find('(');
    if (suffix != std::string_view::npos) name = name.substr(0, suffix);
    std::string key;
    for (const char c : name) {
        if (c >= 'a' && c <= 'z') {
            key += static_cast<char>(c - 'a' + 'A');
        } else if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) {
            key += c;
        }
    }
    return key;
}

bool same_horse(std::string_view chart_name, std::string_view file_name) {
    const std::string key = name_key(file_name);
    return !key.empty() && key == name_key(chart_name);
}

}  // namespace dorb::results
