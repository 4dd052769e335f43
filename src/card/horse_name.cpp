#include "card/horse_name.h"

#include "util/code_page.h"
#include "util/text_utils.h"

namespace dorb::card {

namespace {

// The unaccented letter of the Latin-1 letters 0xC0..0xFF (upper case; 0 for the two signs).
using namespace std::string_view_literals;
constexpr std::string_view BASE_LETTERS =
    "AAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTSAAAAAAACEEEEIIIIDNOOOOO\0OUUUUYTY"sv;
static_assert(BASE_LETTERS.size() == 64);
constexpr unsigned char FIRST_ACCENTED = 0xC0;
constexpr unsigned char CASE_OFFSET = 0x20;

bool is_ascii_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The ASCII letter a Latin-1 byte reads as when the name is capitalised; 0 for a non-letter.
char base_letter(unsigned char byte) {
    if (is_ascii_letter(static_cast<char>(byte))) return static_cast<char>(byte);
    if (byte < FIRST_ACCENTED) return 0;
    const char base = BASE_LETTERS[byte - FIRST_ACCENTED];
    // 0xDF (sharp s) and 0xFF (y with diaeresis) have no capital form: they stay small.
    const bool small = byte >= FIRST_ACCENTED + CASE_OFFSET || byte == 0xDF;
    return base == 0 ? 0 : small ? static_cast<char>(base - 'A' + 'a') : base;
}

// The accented letter in the case the capitalisation gave its base letter.
unsigned char in_case(unsigned char byte, bool upper) {
    if (byte < FIRST_ACCENTED || byte == 0xDF || byte == 0xFF) return byte;
    const bool is_upper = byte < FIRST_ACCENTED + CASE_OFFSET;
    if (upper && !is_upper) return static_cast<unsigned char>(byte - CASE_OFFSET);
    if (!upper && is_upper) return static_cast<unsigned char>(byte + CASE_OFFSET);
    return byte;
}

std::string_view trimmed(std::string_view field) {
    while (!field.empty() && (field.front() == ' ' || field.front() == '\t')) field.remove_prefix(1);
    while (!field.empty() && (field.back() == ' ' || field.back() == '\t')) field.remove_suffix(1);
    return field;
}

}  // namespace

char latin1_to_cp437(unsigned char byte) {
    if (byte >= 0x20 && byte < 0x7F) return static_cast<char>(byte);  // most: printable ASCII
    if (byte < 0x20 || byte == 0x7F || (byte >= 0x80 && byte < 0xA0)) return util::BLANK;
    unsigned char character = 0;
    if (util::unicode_to_cp437(byte, character)) return static_cast<char>(character);
    const char base = base_letter(byte);
    return base != 0 ? base : util::BLANK;
}

void horse_name(std::string_view field, EntryName& name) {
    const std::string_view text = trimmed(field).substr(0, NAME_LENGTH);
    // The capitalisation runs over the letters' unaccented forms, so that an accented letter
    // counts as a letter; any other character stands in as a blank.
    EntryName shadow;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        const char base = base_letter(byte);
        if (base != 0)
            shadow[i] = base >= 'A' && base <= 'Z' ? static_cast<char>(base - 'A' + 'a') : base;
        else
            shadow[i] = byte == '\'' ? '\'' : byte > 0x20 && byte < 0x7F ? text[i] : util::BLANK;
    }
    util::CAPNAME(shadow);
    name.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (base_letter(byte) == 0) {
            name[i] = latin1_to_cp437(byte);
        } else if (is_ascii_letter(text[i])) {
            name[i] = shadow[i];
        } else {
            name[i] = latin1_to_cp437(in_case(byte, shadow[i] >= 'A' && shadow[i] <= 'Z'));
        }
    }
}

}  // namespace dorb::card
