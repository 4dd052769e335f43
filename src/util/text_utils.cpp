#include "util/text_utils.h"

#include <array>
#include <bit>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dorb::util {

namespace {

bool is_letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// 10^n for the digit count of a magnitude.
constexpr std::array<uint32_t, 10> POWERS_OF_TEN{
    1u, 10u, 100u, 1000u, 10000u, 100000u, 1000000u, 10000000u, 100000000u, 1000000000u};

}  // namespace

namespace {

// True when a byte of the eight from p on is a control character. Exact for the word as a whole:
// a borrow can only start at a byte below the one subtracted.
bool has_control_character(const char* p) {
    constexpr uint64_t ONES = 0x0101010101010101u, TOPS = 0x80 * ONES;
    uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    const uint64_t delete_xor = word ^ (0x7f * ONES);
    return (((word - 0x20 * ONES) & ~word) | ((delete_xor - ONES) & ~delete_xor)) & TOPS;
}

#if defined(__SSE2__)
// The control characters of sixteen bytes: all ones at each.
__m128i control_characters(__m128i bytes) {
    const __m128i below_blank = _mm_cmpeq_epi8(_mm_min_epu8(bytes, _mm_set1_epi8(0x1f)), bytes);
    return _mm_or_si128(below_blank, _mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7f)));
}

__m128i sixteen_at(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

// True when a byte of the sixteen from p on is a control character.
bool has_control_character_in_16(const char* p) {
    return _mm_movemask_epi8(control_characters(sixteen_at(p))) != 0;
}
#endif

// Whether the text holds a control character, looked at a word or two at a time.
bool any_control_character(TextView text) {
    const std::size_t size = text.size();
    const char* const p = text.data();
#if defined(__SSE2__)
    if (size >= 16) {
        bool any = has_control_character_in_16(p + size - 16);
        for (std::size_t i = 0; i + 16 < size; i += 16)
            any = any || has_control_character_in_16(p + i);
        return any;
    }
#endif
    if (size >= 8) {
        bool any = has_control_character(p + size - 8);
        for (std::size_t i = 0; i + 8 < size; i += 8) any = any || has_control_character(p + i);
        return any;
    }
    for (std::size_t i = 0; i < size; ++i)
        if (is_control_character(p[i])) return true;
    return false;
}

}  // namespace

void blank_control_characters(TextRef text) {
    // Texts from outside seldom hold one.
    if (!any_control_character(text)) return;
    for (char& c : text)
        if (is_control_character(c)) c = BLANK;
}

namespace {

// Out of line: the fast path below then needs no registers saved.
[[gnu::noinline]] void assign_then_blank(TextRef text, TextView source) {
    text.assign(source);
    blank_control_characters(text);
}

}  // namespace

void assign_blanking_control_characters(TextRef text, TextView source) {
#if defined(__SSE2__)
    // A name read from a file fills its field and holds no control character: its first and
    // last sixteen bytes are looked at and stored at once.
    const std::size_t size = text.size();
    if (source.size() == size && size >= 16 && size <= 32) {
        const __m128i first = sixteen_at(source.data());
        const __m128i last = sixteen_at(source.data() + size - 16);
        if (_mm_movemask_epi8(_mm_or_si128(control_characters(first), control_characters(last))) ==
            0) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(text.data()), first);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(text.data() + size - 16), last);
            return;
        }
    }
#endif
    assign_then_blank(text, source);
}

TextView escape_control_characters(TextView text, std::span<char> buffer) {
    constexpr std::string_view HEX = "0123456789abcdef";
    std::size_t used = 0;
    for (char c : text) {
        const bool escaped = is_control_character(c);
        if (used + (escaped ? 4 : 1) > buffer.size()) break;
        if (!escaped) {
            buffer[used++] = c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        buffer[used++] = '\\';
        buffer[used++] = 'x';
        buffer[used++] = HEX[byte / 16];
        buffer[used++] = HEX[byte % 16];
    }
    return {buffer.data(), used};
}

int32_t STRLEN(TextView text) {
    std::size_t n = text.size();
    // Lines end in long runs of blanks: eight are passed over at once.
    constexpr uint64_t EIGHT_BLANKS = 0x2020202020202020;
    static_assert(BLANK == 0x20);
    uint64_t word;
    while (n >= sizeof word) {
        std::memcpy(&word, text.data() + n - sizeof word, sizeof word);
        if (word != EIGHT_BLANKS) {
            // The word's blanks at its end are the zero bytes at the end of this, counted at once.
            const uint64_t others = word ^ EIGHT_BLANKS;
            const int zero_bits = std::endian::native == std::endian::little
                                      ? std::countl_zero(others)
                                      : std::countr_zero(others);
            return static_cast<int32_t>(n - static_cast<std::size_t>(zero_bits / 8));
        }
        n -= sizeof word;
    }
    while (n > 0 && text[n - 1] == BLANK) --n;
    return static_cast<int32_t>(n);
}

void STRCAT(TextRef result, TextView suffix, TextView prefix) {
    std::size_t kept = static_cast<std::size_t>(STRLEN(prefix));
    if (kept > result.size()) kept = result.size();
    // memmove: the result is often the prefix itself.
    if (kept > 0) std::memmove(result.data(), prefix.data(), kept);
    result.sub(kept + 1, result.size()).assign(suffix);
}

void UPCASE(int32_t count, TextRef text) {
    const std::size_t n = count <= 0 ? 0 : static_cast<std::size_t>(count);
    for (std::size_t i = 0; i < n && i < text.size(); ++i) text[i] = upper_case(text[i]);
}

bool ALPHA(int32_t last, int32_t first, TextView text) {
    for (int64_t p = first; p <= last; ++p) {
        // Positions outside the text count as blanks, which are not letters.
        if (p < 1 || p > static_cast<int64_t>(text.size())) return false;
        if (!is_letter(text[static_cast<std::size_t>(p - 1)])) return false;
    }
    return true;
}

void CAPNAME(TextRef text) {
    if (text.size() == 0) return;
    text[0] = upper_case(text[0]);
    const int32_t n = STRLEN(text);
    for (int32_t i = 2; i <= n; ++i) {
        const char before = text[static_cast<std::size_t>(i - 2)];
        if (!ALPHA(i - 1, i - 1, text) && before != '\'')
            text[static_cast<std::size_t>(i - 1)] =
                upper_case(text[static_cast<std::size_t>(i - 1)]);
    }
}

void CVTINT(TextRef text, int32_t minimum_digits, int32_t width, int32_t value) {
    if (width <= 0) return;
    // A field wider than the text is narrowed to it rather than written past its end.
    const std::size_t w = static_cast<std::size_t>(width) < text.size()
                              ? static_cast<std::size_t>(width)
                              : text.size();
    if (w == 0) return;
    // The magnitude of every 32-bit value fits 32 bits unsigned.
    uint32_t a = value < 0 ? 0u - static_cast<uint32_t>(value) : static_cast<uint32_t>(value);
    std::size_t count = 1;
    while (count < POWERS_OF_TEN.size() && a >= POWERS_OF_TEN[count]) ++count;
    // At least one digit and at least minimum_digits (as many as fit), then the sign.
    const std::size_t wanted = minimum_digits <= 0 ? 0 : static_cast<std::size_t>(minimum_digits);
    const std::size_t shown = wanted < w ? wanted : w;
    const std::size_t zeros = shown > count ? shown - count : 0;
    const std::size_t sign = value < 0 ? 1 : 0;
    if (count + zeros + sign > w) {
        text.sub(1, w).fill('*');
        return;
    }
    char* out = put_digits_leftwards(text.data() + w, a);
    out -= zeros;
    fill_short(out, zeros, '0');
    if (sign != 0) *--out = '-';
    fill_short(text.data(), static_cast<std::size_t>(out - text.data()), BLANK);
}

int32_t ASCDEC(int32_t& error, float& fraction, int32_t last, int32_t first, TextView text) {
    error = 0;
    fraction = 0.0f;
    // Positions outside the text are blanks, so clipping changes nothing.
    int64_t lo = first < 1 ? 1 : first;
    int64_t hi =
        last > static_cast<int64_t>(text.size()) ? static_cast<int64_t>(text.size()) : last;
    auto at = [&](int64_t p) { return text[static_cast<std::size_t>(p - 1)]; };
    while (lo <= hi && at(lo) == BLANK) ++lo;
    while (hi >= lo && at(hi) == BLANK) --hi;
    if (lo > hi) {
        error = -1;
        return 0;
    }
    int32_t sign = 1;
    if (at(lo) == '+' || at(lo) == '-') {
        if (at(lo) == '-') sign = -1;
        ++lo;
        if (lo > hi) {
            error = 1;
            return 0;
        }
    }
    // Unsigned so that an overlong number wraps instead of overflowing.
    uint32_t whole = 0;
    int64_t p = lo;
    for (; p <= hi && at(p) != '.'; ++p) {
        if (!is_digit(at(p))) {
            error = 1;
            return 0;
        }
        whole = 10u * whole + static_cast<uint32_t>(at(p) - '0');
    }
    if (p <= hi) {
        int64_t digits = 0;
        int64_t scale = 1;
        for (++p; p <= hi; ++p) {
            if (!is_digit(at(p))) {
                error = 1;
                return 0;
            }
            // Digits past the eighteenth cannot change a single-precision fraction.
            if (scale < 1000000000000000000) {
                digits = 10 * digits + (at(p) - '0');
                scale *= 10;
            }
        }
        fraction = static_cast<float>(digits) / static_cast<float>(scale);
    }
    fraction = fraction * static_cast<float>(sign);
    return static_cast<int32_t>(sign < 0 ? 0u - whole : whole);
}

}  // namespace dorb::util
