#pragma once
// One field of a comma-separated row, quoted where it has to be (RFC 4180).

#include <string>
#include <string_view>

namespace dorb::util {

// The value, in double quotes with its own doubled when it holds a comma, a quote or a line
// end; as it is otherwise.
inline void append_csv_field(std::string& row, std::string_view value) {
    if (value.find_first_of(",\"\r\n") == std::string_view::npos) {
        row += value;
        return;
    }
    row += '"';
    for (char ch : value) {
        if (ch == '"') row += '"';
        row += ch;
    }
    row += '"';
}

}  // namespace dorb::util
