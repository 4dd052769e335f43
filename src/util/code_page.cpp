#include "util/code_page.h"

#include <array>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dorb::util {

bool unicode_to_cp437(uint32_t code_point, unsigned char& character) {
    if (code_point < 0x80) {
        character = static_cast<unsigned char>(code_point);
        return true;
    }
    for (std::size_t i = 0; i < CP437_UPPER_HALF.size(); ++i) {
        if (CP437_UPPER_HALF[i] == code_point) {
            character = static_cast<unsigned char>(0x80 + i);
            return true;
        }
    }
    return false;
}

namespace {

// The UTF-8 form of every character, and of every character of a text (control characters as
// blanks): one look-up a byte.
constexpr auto forms(bool blank_controls) {
    std::array<Utf8Form, 256> table{};
    for (std::size_t c = 0; c < table.size(); ++c) {
        const auto character = static_cast<unsigned char>(c);
        table[c] = utf8_form(blank_controls && !is_printable(character) ? BLANK : character);
    }
    return table;
}
constexpr std::array<Utf8Form, 256> CHARACTER_FORMS = forms(false);
constexpr std::array<Utf8Form, 256> TEXT_FORMS = forms(true);

constexpr uint64_t ONES = 0x0101010101010101;
constexpr uint64_t HIGH_BITS = 0x80 * ONES;

// The bytes of the word that are not printable ASCII (blank to tilde) have their high bit set;
// other bytes may too, but only above such a byte (a borrow or a carry), so no high bit means
// that every byte is printable. A byte below blank takes its high bit from the subtraction, DEL
// from the addition, the upper half of the code page has its own.
constexpr uint64_t unprintable_marks(uint64_t word) {
    return (word - 0x20 * ONES) | (word + ONES) | word;
}

constexpr bool printable_ascii(uint64_t word) {
    return (unprintable_marks(word) & HIGH_BITS) == 0;
}

uint64_t word_at(const char* bytes) {
    uint64_t word;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Texts are copied and checked in blocks of this many bytes, one register's worth.
constexpr std::size_t BLOCK = 16;

// Copies a text of at least one block; true when all of it was printable ASCII (blank to tilde),
// which is then its own UTF-8 form. The last block ends with the text, overlapping the one before
// it.
bool copied_as_ascii(TextView text, char* out) {
    const std::size_t last = text.size() - BLOCK;
#if defined(__SSE2__)
    // Blank to tilde, moved up by 0x60, are the signed bytes from -128 to -34; every other byte
    // lands above.
    const __m128i shift = _mm_set1_epi8(0x60);
    const __m128i past_tilde = _mm_set1_epi8('~' + 0x60 - 0x100 + 1);
    __m128i printable = _mm_set1_epi8(-1);
    const auto block = [&](std::size_t i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), bytes);
        printable =
            _mm_and_si128(printable, _mm_cmplt_epi8(_mm_add_epi8(bytes, shift), past_tilde));
    };
    for (std::size_t i = 0; i < last; i += BLOCK) block(i);
    block(last);
    return _mm_movemask_epi8(printable) == 0xFFFF;
#else
    // Blank to tilde are 0 to 94 past the blank, every other byte is above: the highest of
    // each place in the blocks, then the highest of them all.
    std::array<unsigned char, BLOCK> highest{};
    for (std::size_t i = 0;; i += BLOCK) {
        if (i > last) i = last;
        std::memcpy(out + i, text.data() + i, BLOCK);
        for (std::size_t k = 0; k < BLOCK; ++k) {
            const auto past_blank = static_cast<unsigned char>(text[i + k] - BLANK);
            highest[k] = past_blank > highest[k] ? past_blank : highest[k];
        }
        if (i == last) break;
    }
    unsigned char all = 0;
    for (const unsigned char h : highest) all = h > all ? h : all;
    return all <= '~' - BLANK;
#endif
}

// Character by character, whole words of printable ASCII at once.
[[gnu::noinline]] TextView translated(TextView text, std::span<char> buffer) {
    // While three bytes are left for each character the longest form fits: every form goes out
    // whole, its unused bytes overwritten by the next one.
    const std::size_t roomy = buffer.size() / UTF8_MAX_PER_CHARACTER;
    const std::size_t fast = text.size() < roomy ? text.size() : roomy;
    std::size_t used = 0;
    std::size_t i = 0;
    while (i < fast) {
        if (i + sizeof(uint64_t) <= fast) {
            const uint64_t word = word_at(text.data() + i);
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

}  // namespace

std::size_t cp437_to_utf8(unsigned char character, char* out) {
    const Utf8Form& form = CHARACTER_FORMS[character];
    for (std::size_t i = 0; i < form.length; ++i) out[i] = form.bytes[i];
    return form.length;
}

TextView cp437_to_utf8(TextView text, std::span<char> buffer) {
    // Most texts are printable ASCII through and through: one pass copies and checks them.
    const bool fits = text.size() >= BLOCK && text.size() <= buffer.size();
    if (fits && copied_as_ascii(text, buffer.data())) return {buffer.data(), text.size()};
    return translated(text, buffer);
}

}  // namespace dorb::util
