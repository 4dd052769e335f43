#pragma once
// Whether a chart's horse and a race file's horse are the same horse.

#include <string>
#include <string_view>

namespace dorb::results {

// The horse's own name from a chart's NAME: without the "dh-" or "dq-" a chart puts before a
// dead-heated or disqualified starter, and without surrounding blanks.
std::string_view chart_horse_name(std::string_view printed);
// The letters and digits of a name in upper case, without a country suffix such as "(IRE)":
// case, punctuation and spacing are not part of a name.
std::string name_key(std::string_view name);
// A race file holds a name cut to its 18 characters, so the chart's name is cut the same way.
bool same_horse(std::string_view chart_name, std::string_view file_name);

}  // namespace dorb::results
