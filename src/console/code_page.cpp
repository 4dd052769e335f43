#include "console/code_page.h"

#include "util/code_page.h"

namespace dorb::console {

std::size_t cp437_to_utf8(unsigned char character, char* out) {
    if (character < 0x80) {
        out[0] = static_cast<char>(character);
        return 1;
    }
    const uint32_t code_point = util::cp437_code_point(character);
    if (code_point < 0x800) {
        out[0] = static_cast<char>(0xC0 | (code_point >> 6));
        out[1] = static_cast<char>(0x80 | (code_point & 0x3F));
        return 2;
    }
    out[0] = static_cast<char>(0xE0 | (code_point >> 12));
    out[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    out[2] = static_cast<char>(0x80 | (code_point & 0x3F));
    return 3;
}

util::TextView cp437_to_utf8(util::TextView text, std::span<char> buffer) {
    std::size_t used = 0;
    char encoded[UTF8_MAX_PER_CHARACTER];
    for (char c : text) {
        const char shown = is_printable(static_cast<unsigned char>(c)) ? c : util::BLANK;
        const std::size_t n = cp437_to_utf8(static_cast<unsigned char>(shown), encoded);
        if (used + n > buffer.size()) break;
        for (std::size_t i = 0; i < n; ++i) buffer[used + i] = encoded[i];
        used += n;
    }
    return {buffer.data(), used};
}

}  // namespace dorb::console
