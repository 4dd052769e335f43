#pragma once
// Whether a chart's horse and a race file's horse are the same horse.

#include <string>
#include <string_view>

namespace dorb::results {

// The letters and digits of a name in upper case, without a country suffix such as "(IRE)":
// case, punctuation and spacing are not part of a name.
std::string name_key(std::string_view name);
bool same_horse(std::string_view chart_name, std::string_view file_name);

}  // namespace dorb::results
