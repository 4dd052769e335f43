#include "console/narrow_code_page.h"

#include <array>
#include <cctype>
#include <cstdint>

#include "util/code_page.h"

namespace dorb::console {

namespace {

constexpr unsigned char FIRST_BOX = 0xB3;
// The line-drawing letters of the box characters 0xB3 to 0xDA; double lines become single.
constexpr std::string_view BOX_LINES = "xuuukkuxkjjjkmvwtqnttmlvwtqnvvwwmmllnnjl";
static_assert(BOX_LINES.size() == 0xDA - FIRST_BOX + 1);

// Plain stand-ins for 0x80 to 0xFF in ASCII: letters without their accents, look-alikes.
constexpr std::string_view ASCII_STAND_INS =
    "CueaaaaceeeiiiAAEaAooouuyOUc?YPf"   // 80
    "aiounNao?--++!<>"                   // A0
    "################################"   // B0 (the boxes go through the line-drawing set)
    "################"                   // D0
    "aBGpSsmtFTOd8fen=+><||/~o..vn2# ";  // E0
static_assert(ASCII_STAND_INS.size() == 128);

// Line-drawing letters beyond the boxes, for characters Latin-1 may not have.
constexpr NarrowForm line_drawing_sign(uint32_t code_point) {
    switch (code_point) {
        case 0x2591:
        case 0x2592:
        case 0x2593:
            return {'a', true};  // shades: the checkerboard
        case 0x00B0:
            return {'f', true};  // degree
        case 0x00B1:
            return {'g', true};  // plus or minus
        case 0x2264:
            return {'y', true};
        case 0x2265:
            return {'z', true};
        case 0x03C0:
            return {'{', true};  // pi
        case 0x00A3:
            return {'}', true};  // pound sterling
        case 0x2219:
        case 0x00B7:
            return {'~', true};  // middle dot
        default:
            return {};
    }
}

constexpr NarrowForm form_of(unsigned char character, CharacterSet set) {
    if (character < 0x80) return {static_cast<char>(character), false};
    if (character >= FIRST_BOX &&
        static_cast<std::size_t>(character - FIRST_BOX) < BOX_LINES.size())
        return {BOX_LINES[character - FIRST_BOX], true};
    const uint32_t code_point = util::cp437_code_point(character);
    if (set == CharacterSet::latin1 && code_point < 0x100)
        return {static_cast<char>(code_point), false};
    const NarrowForm sign = line_drawing_sign(code_point);
    if (sign.line_drawing) return sign;
    return {ASCII_STAND_INS[character - 0x80], false};
}

constexpr auto forms(CharacterSet set) {
    std::array<NarrowForm, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c)
        table[c] = form_of(static_cast<unsigned char>(c), set);
    return table;
}
constexpr std::array<NarrowForm, 256> LATIN1_FORMS = forms(CharacterSet::latin1);
constexpr std::array<NarrowForm, 256> ASCII_FORMS = forms(CharacterSet::ascii);

// Upper case and without its "-" and "_", as the names are written in several ways.
bool same_name(std::string_view name, std::string_view plain) {
    std::size_t k = 0;
    for (const char c : name) {
        if (c == '-' || c == '_') continue;
        if (k == plain.size() || std::toupper(static_cast<unsigned char>(c)) != plain[k])
            return false;
        ++k;
    }
    return k == plain.size();
}

}  // namespace

CharacterSet character_set_named(std::string_view codeset) {
    if (same_name(codeset, "UTF8")) return CharacterSet::utf8;
    if (same_name(codeset, "ISO88591") || same_name(codeset, "LATIN1")) return CharacterSet::latin1;
    return CharacterSet::ascii;
}

NarrowForm narrow_form(unsigned char character, CharacterSet set) {
    return set == CharacterSet::latin1 ? LATIN1_FORMS[character] : ASCII_FORMS[character];
}

}  // namespace dorb::console
