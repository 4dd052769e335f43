#pragma once
// Operations on fixed-length, blank-padded texts. Positions are 1-based, as in the callers.

#include <array>
#include <cstdint>
#include <cstring>
#include <span>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "util/text.h"

namespace dorb::util {

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// False for the control characters (0-31 and 127): a terminal takes them as commands.
constexpr bool is_control_character(char c) {
    return static_cast<unsigned char>(c) < 32 || c == '\x7f';
}

// "00" to "99", two characters each: numbers are formed two digits at a time.
inline constexpr std::array<char, 200> DIGIT_PAIRS = [] {
    std::array<char, 200> pairs{};
    for (std::size_t n = 0; n < 100; ++n) {
        pairs[2 * n] = static_cast<char>('0' + n / 10);
        pairs[2 * n + 1] = static_cast<char>('0' + n % 10);
    }
    return pairs;
}();

// The digits of magnitude written leftwards from end, two at a time; where they start. The
// caller has made sure that they fit.
inline char* put_digits_leftwards(char* end, uint32_t magnitude) {
    while (magnitude >= 100u) {
        const uint32_t pair = magnitude % 100u;
        magnitude /= 100u;
        end -= 2;
        end[0] = DIGIT_PAIRS[2 * pair];
        end[1] = DIGIT_PAIRS[2 * pair + 1];
    }
    if (magnitude >= 10u) {
        end -= 2;
        end[0] = DIGIT_PAIRS[2 * magnitude];
        end[1] = DIGIT_PAIRS[2 * magnitude + 1];
    } else {
        *--end = static_cast<char>('0' + magnitude);
    }
    return end;
}

// Fills the first count characters with c: the few blanks, zeros or asterisks of a number's
// field are stored as overlapping words rather than through a call to memset.
inline void fill_short(char* out, std::size_t count, char c) {
    const uint64_t word = 0x0101010101010101u * static_cast<unsigned char>(c);
    if (count >= 8) {
        for (std::size_t i = 0; i + 8 <= count; i += 8) std::memcpy(out + i, &word, 8);
        std::memcpy(out + count - 8, &word, 8);
    } else if (count >= 4) {
        std::memcpy(out, &word, 4);
        std::memcpy(out + count - 4, &word, 4);
    } else if (count > 0) {
        out[0] = c;
        out[count / 2] = c;
        out[count - 1] = c;
    }
}

// Turns every control character of a text read from outside into a blank.
void blank_control_characters(TextRef text);
// text = source (cut or padded as TextRef::assign does), every control character a blank. The
// two must not overlap.
void assign_blanking_control_characters(TextRef text, TextView source);
// Texts that fill their fields, each of 16 to 32 bytes, assigned in one go when none holds a
// control character: true then. False with nothing assigned otherwise, and the caller assigns
// each with assign_blanking_control_characters. Inline: a record's texts are checked at once.
template <std::size_t count>
[[gnu::always_inline]] inline bool assign_plain_texts(const std::array<TextRef, count>& texts,
                        const std::array<TextView, count>& sources) {
#if defined(__SSE2__)
    const auto sixteen_at = [](const char* p) {
        return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    };
    // The least byte of them all tells whether one is below a blank.
    __m128i least = _mm_set1_epi8(-1);
    __m128i deletes = _mm_setzero_si128();
    __m128i halves[2 * count];
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t size = texts[i].size();
        if (sources[i].size() != size || size < 16 || size > 32) return false;
        const __m128i first = sixteen_at(sources[i].data());
        const __m128i last = sixteen_at(sources[i].data() + size - 16);
        least = _mm_min_epu8(least, _mm_min_epu8(first, last));
        deletes = _mm_or_si128(deletes, _mm_or_si128(_mm_cmpeq_epi8(first, _mm_set1_epi8(0x7f)),
                                                     _mm_cmpeq_epi8(last, _mm_set1_epi8(0x7f))));
        halves[2 * i] = first;
        halves[2 * i + 1] = last;
    }
    const __m128i below_blank = _mm_cmpeq_epi8(_mm_min_epu8(least, _mm_set1_epi8(0x1f)), least);
    if (_mm_movemask_epi8(_mm_or_si128(below_blank, deletes)) != 0) return false;
    for (std::size_t i = 0; i < count; ++i) {
        char* const out = texts[i].data();
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), halves[2 * i]);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + texts[i].size() - 16), halves[2 * i + 1]);
    }
    return true;
#else
    return false;
#endif
}
// The text with each control character written as \xNN (for a file name in a message); cut
// where the buffer ends.
TextView escape_control_characters(TextView text, std::span<char> buffer);

// Position of the last non-blank character; 0 for an all-blank text.
int32_t STRLEN(TextView text);
// result = prefix up to its STRLEN followed by the whole suffix, cut or padded.
// result may be the prefix itself.
void STRCAT(TextRef result, TextView suffix, TextView prefix);
// Upper-cases the letters among the first count characters.
void UPCASE(int32_t count, TextRef text);
// The capital of a lower-case letter of the alphabet; any other character as it is.
inline char upper_case(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}
// True when positions first..last are all letters (true when first > last).
bool ALPHA(int32_t last, int32_t first, TextView text);
// Capitalises the first letter of every word; nothing is lower-cased.
void CAPNAME(TextRef text);
// Writes value right-aligned into positions 1..width; asterisks when it does not fit.
void CVTINT(TextRef text, int32_t minimum_digits, int32_t width, int32_t value);
// Reads a signed decimal number from positions first..last.
// error: 0 read, -1 nothing there, 1 not a number.
int32_t ASCDEC(int32_t& error, float& fraction, int32_t last, int32_t first, TextView text);

}  // namespace dorb::util
