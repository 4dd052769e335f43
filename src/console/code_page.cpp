#include "console/code_page.h"

#include <array>
#include <cstdint>
#include <cstring>

#include "util/code_page.h"

namespace dorb::console {

namespace {

struct Utf8Form {
    std::array<char, UTF8_MAX_PER_CHARACTER> bytes{};
    std::size_t length = 0;
};

constexpr Utf8Form utf8_form(unsigned char character) {
    const uint32_t code_point = util::cp437_code_point(character);
    Utf8Form form;
    if (code_point < 0x80) {
        form.bytes[0] = static_cast<char>(code_point);
        form.length = 1;
    } else if (code_point < 0x800) {
        form.bytes[0] = static_cast<char>(0xC0 | (code_point >> 6));
        form.bytes[1] = static_cast<char>(0x80 | (code_point & 0x3F));
        form.length = 2;
    } else {
        form.bytes[0] = static_cast<char>(0xE0 | (code_point >> 12));
        form.bytes[1] = static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
        form.bytes[2] = static_cast<char>(0x80 | (code_point & 0x3F));
        form.length = 3;
    }
    return form;
}

// The UTF-8 form of every character, and of every character of a text (control characters as
// blanks): one look-up a byte.
constexpr auto forms(bool blank_controls) {
    std::array<Utf8Form, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        const auto character = static_cast<unsigned char>(c);
        table[c] = utf8_form(blank_controls && !is_printable(character) ? util::BLANK : character);
    }
    return table;
}
constexpr std::array<Utf8Form, 256> CHARACTER_FORMS = forms(false);
constexpr std::array<Utf8Form, 256> TEXT_FORMS = forms(true);

// True when all eight bytes of the word are printable ASCII, blank to tilde.
constexpr bool printable_ascii(uint64_t word) {
    constexpr uint64_t ONES = 0x0101010101010101;
    constexpr uint64_t HIGH_BITS = 0x8080808080808080;
    // A byte below 0x80 takes its high bit from the subtraction exactly when it is below the
    // subtrahend; DEL is the byte that is zero after the exclusive or.
    const uint64_t below_blank = (word - 0x20 * ONES) & ~word;
    const uint64_t del = word ^ (0x7F * ONES);
    const uint64_t is_del = (del - ONES) & ~del;
    return ((word | below_blank | is_del) & HIGH_BITS) == 0;
}

}  // namespace

std::size_t cp437_to_utf8(unsigned char character, char* out) {
    const Utf8Form& form = CHARACTER_FORMS[character];
    for (std::size_t i = 0; i < form.length; ++i) out[i] = form.bytes[i];
    return form.length;
}

util::TextView cp437_to_utf8(util::TextView text, std::span<char> buffer) {
    // While three bytes are left for each character the longest form fits: every form goes out
    // whole, its unused bytes overwritten by the next one.
    const std::size_t roomy = buffer.size() / UTF8_MAX_PER_CHARACTER;
    const std::size_t fast = text.size() < roomy ? text.size() : roomy;
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < fast) {
        // Printable ASCII, most of every text, is its own form: eight of it go out at once.
        if (i + sizeof(uint64_t) <= fast) {
            uint64_t word;
            std::memcpy(&word, text.data() + i, sizeof word);
            if (printable_ascii(word)) {
                std::memcpy(buffer.data() + used, &word, sizeof word);
                used += sizeof word;
                i += sizeof word;
                continue;
            }
        }
        const Utf8Form& form = TEXT_FORMS[static_cast<unsigned char>(text[i++])];
        std::memcpy(buffer.data() + used, form.bytes.data(), UTF8_MAX_PER_CHARACTER);
        used += form.length;
    }
    for (; i < text.size(); ++i) {
        const Utf8Form& form = TEXT_FORMS[static_cast<unsigned char>(text[i])];
        if (used + form.length > buffer.size()) break;
        std::memcpy(buffer.data() + used, form.bytes.data(), form.length);
        used += form.length;
    }
    return {buffer.data(), used};
}

}  // namespace dorb::console
