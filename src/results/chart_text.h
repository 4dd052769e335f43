#pragma once
// A chart's text (UTF-8) in the forms the card keeps.

#include <string>
#include <string_view>

namespace dorb::results {

// In Latin-1, as the card's name rules take it: a character Latin-1 has not becomes 0x1A, which
// those rules turn into a blank.
std::string latin1_of(std::string_view utf8);

// A jockey's or trainer's name from its parts, in the card's one form ("Last, First M", code
// page 437, cut to the card's width).
std::string person_of(std::string_view first, std::string_view middle, std::string_view last);

}  // namespace dorb::results
