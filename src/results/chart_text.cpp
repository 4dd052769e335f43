/*
 * Converts chart text from UTF-8 to the card's one-byte forms, with Latin-1 as the step on the way
 * to code page 437.
 */
#include "results/chart_text.h"

#include <cstdint>
#include <pugixml.hpp>

#include "card/horse_name.h"
#include "card/person_name.h"
#include "util/text_utils.h"

namespace dorb::results {

namespace {

constexpr uint32_t LARGEST_LATIN1 = 0xFF;
constexpr char NOT_LATIN1 = '\x1A';

std::string cp437_of(std::string_view utf8) {
    std::string text = latin1_of(utf8);
    for (char& c : text) c = card::latin1_to_cp437(static_cast<unsigned char>(c));
    return text;
}

}  // namespace

std::string latin1_of(std::string_view utf8) {
    std::string latin1;
    // Each wide character gives one byte, so "é", two bytes in UTF-8, becomes the single byte
    // 0xE9.
    for (const wchar_t c : pugi::as_wide(std::string(utf8)))
        latin1 += static_cast<uint32_t>(c) <= LARGEST_LATIN1 ? static_cast<char>(c) : NOT_LATIN1;
    return latin1;
}

std::string person_of(std::string_view first, std::string_view middle, std::string_view last) {
    const std::string f = cp437_of(first), m = cp437_of(middle), l = cp437_of(last);
    // person_name takes the last name first, unlike this function's own parameters.
    const card::PersonName name =
        card::person_name(util::TextView(l), util::TextView(f), util::TextView(m));
    return std::string(name.view().substr(0, static_cast<std::size_t>(util::STRLEN(name))));
}

}  // namespace dorb::results
