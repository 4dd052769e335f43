#pragma once
// Plain integer fields (blanks, then digits up to the field's end: the field the writer writes;
// or blanks then -1, its value not known) read eight bytes at a time. Each read gives a "not
// plain" mask, 0 for a plain field, so that a record's fields can be read in a row and tested
// once; any other field (another sign, a blank after a digit, a ninth digit) is left to the exact
// rules.

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <span>
#include <utility>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define DORB_WIDE_VECTORS 1
#endif

#include "util/text.h"

namespace dorb::card::plain {

inline constexpr std::size_t WORD = sizeof(uint64_t);

// The same byte in each of the eight bytes of a word.
constexpr uint64_t each_byte(uint8_t byte) {
    return 0x0101010101010101ULL * byte;
}

// The eight bytes from p on, the first in the lowest byte.
inline uint64_t word_at(const char* p) {
    uint64_t word = 0;
    std::memcpy(&word, p, WORD);
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap64(word);
    return word;
}

// The word that word_at reads from these eight characters.
constexpr uint64_t word_of(const char (&text)[WORD + 1]) {
    uint64_t word = 0;
    for (std::size_t n = WORD; n-- > 0;) word = word << 8 | static_cast<unsigned char>(text[n]);
    return word;
}

// True when one of the bytes of word is the given one. Exact for the word as a whole: a borrow can
// only start at a byte that is the one looked for.
constexpr bool has_byte(uint64_t word, char byte) {
    const uint64_t matched = word ^ each_byte(static_cast<uint8_t>(byte));
    return ((matched - each_byte(1)) & ~matched & each_byte(0x80)) != 0;
}

// The digits of a field of the given width (at most eight) in the highest bytes of word, blanks
// in front, the bytes below it being of no account. value is set even when the mask is nonzero;
// it then means nothing.
template <std::size_t width>
inline uint64_t unsigned_field(uint64_t word, int32_t& value) {
    static_assert(width >= 1 && width <= WORD);
    constexpr uint64_t in_field =
        width == WORD ? ~uint64_t{0} : ~uint64_t{0} << (8 * (WORD - width));
    // The bits from the first that is not a blank on: its byte and those after it must be digits
    // (those in front are blanks by that very fact, so they need no test).
    const uint64_t not_blank = (word ^ each_byte(util::BLANK)) & in_field;
    const uint64_t from_first_digit = not_blank | (0 - not_blank);
    // A digit's byte xor '0' is 0..9: adding 0x76 leaves its top bit clear. A carry out of a wrong
    // byte can only make the next one look wrong too, which the exact rules then sort out.
    const uint64_t digits = word ^ each_byte('0');
    const uint64_t wrong =
        (digits | (digits + each_byte(0x76))) & each_byte(0x80) & from_first_digit;
    // A digit's byte is then its value, a blank's 0x10. Pairs of digits, then fours, then the
    // eight, one product each.
    uint64_t number = digits & each_byte(0x0F) & in_field;
    number = ((number * (10 * 0x100 + 1)) >> 8) & 0x00FF00FF00FF00FFULL;
    number = ((number * (100 * 0x10000 + 1)) >> 16) & 0x0000FFFF0000FFFFULL;
    number = (number * ((10000ULL << 32) + 1)) >> 32;
    value = static_cast<int32_t>(number);
    return wrong;
}

// As unsigned_field, -1 (the value not known) read too: other signed numbers are rare.
template <std::size_t width>
inline uint64_t field(uint64_t word, int32_t& value) {
    const uint64_t wrong = unsigned_field<width>(word, value);
    if constexpr (width < 2) {
        return wrong;
    } else {
        constexpr uint64_t in_field =
            width == WORD ? ~uint64_t{0} : ~uint64_t{0} << (8 * (WORD - width));
        const bool not_known = (word & in_field) == (word_of("      -1") & in_field);
        value = not_known ? -1 : value;
        return not_known ? 0 : wrong;
    }
}

// The field of the given width (at most eight) ending just before end; at least eight bytes of
// the buffer must end there.
template <std::size_t width>
inline uint64_t field_ending_at(const char* end, int32_t& value) {
    return field<width>(word_at(end - WORD), value);
}

// The field of the given width (at most eight) from the start of a line of at least eight bytes.
template <std::size_t width>
inline uint64_t field_at_start(const char* start, int32_t& value) {
    return field<width>(word_at(start) << (8 * (WORD - width)), value);
}

// A fixed-point field with two decimals in the eight bytes of word: blanks, up to five digits,
// the point, two digits. hundredths is set even when the mask is nonzero.
inline uint64_t two_decimals(uint64_t word, int32_t& hundredths) {
    constexpr int point = 5;
    const uint64_t wrong_point = (word >> (8 * point) & 0xFF) ^ '.';
    const uint64_t wrong_tenths = ((word >> (8 * (point + 1)) & 0xFF) ^ '0') > 9;
    // Without the point the digits form a plain field: the bytes in front of it move up one.
    constexpr uint64_t whole_part = (uint64_t{1} << (8 * point)) - 1;
    const uint64_t digits = (word & ~(whole_part | uint64_t{0xFF} << (8 * point))) |
                            (word & whole_part) << 8 | util::BLANK;
    return wrong_point | wrong_tenths | unsigned_field<WORD>(digits, hundredths);
}

// The highest bytes of a word that a field of the given width (at most eight) takes.
template <std::size_t width>
inline constexpr uint64_t IN_FIELD =
    width == WORD ? ~uint64_t{0} : ~uint64_t{0} << (8 * (WORD - width));

#if defined(__SSE2__)
// Two fields of the given widths, each in the highest bytes of its half of a vector, read as field
// reads one: their values, and the "not plain" mask of both.
template <std::size_t first_width, std::size_t second_width>
inline uint64_t field_pair(__m128i words, int32_t& first, int32_t& second) {
    static_assert(first_width >= 2 && second_width >= 2);
    const __m128i in_fields = _mm_set_epi64x(static_cast<int64_t>(IN_FIELD<second_width>),
                                             static_cast<int64_t>(IN_FIELD<first_width>));
    const __m128i not_blank = _mm_and_si128(_mm_xor_si128(words, _mm_set1_epi8(' ')), in_fields);
    const __m128i from_first_digit =
        _mm_or_si128(not_blank, _mm_sub_epi64(_mm_setzero_si128(), not_blank));
    const __m128i digits = _mm_xor_si128(words, _mm_set1_epi8('0'));
    const __m128i wrong = _mm_and_si128(
        _mm_or_si128(digits, _mm_add_epi8(digits, _mm_set1_epi8(0x76))), from_first_digit);
    // Pairs of digits (the first the more significant), then fours, then the eight.
    const __m128i values = _mm_and_si128(_mm_and_si128(digits, _mm_set1_epi8(0x0F)), in_fields);
    const __m128i pairs = _mm_add_epi16(
        _mm_mullo_epi16(_mm_and_si128(values, _mm_set1_epi16(0x00FF)), _mm_set1_epi16(10)),
        _mm_srli_epi16(values, 8));
    const __m128i fours = _mm_madd_epi16(pairs, _mm_set1_epi32(0x00010064));
    const __m128i eights =
        _mm_add_epi64(_mm_mul_epu32(fours, _mm_set1_epi64x(10000)), _mm_srli_epi64(fours, 32));
    // A field of blanks then -1 is the value not known.
    constexpr uint64_t MINUS_ONE = word_of("      -1");
    const __m128i minus_one =
        _mm_set_epi64x(static_cast<int64_t>(MINUS_ONE & IN_FIELD<second_width>),
                       static_cast<int64_t>(MINUS_ONE & IN_FIELD<first_width>));
    const __m128i halves = _mm_cmpeq_epi32(_mm_and_si128(words, in_fields), minus_one);
    const __m128i not_known = _mm_and_si128(halves, _mm_shuffle_epi32(halves, 0xB1));
    const __m128i read = _mm_or_si128(eights, not_known);
    first = _mm_cvtsi128_si32(read);
    second = _mm_cvtsi128_si32(_mm_unpackhi_epi64(read, read));
    return static_cast<uint64_t>(_mm_movemask_epi8(_mm_andnot_si128(not_known, wrong)));
}
#endif

// Two fields of the given widths (at most eight) ending just before first_end and second_end, as
// field_ending_at reads each; two at once where the machine has vectors of two words.
template <std::size_t first_width, std::size_t second_width>
inline uint64_t two_fields(const char* first_end, int32_t& first, const char* second_end,
                           int32_t& second) {
#if defined(__SSE2__)
    if constexpr (first_width >= 2 && second_width >= 2) {
        const auto word = [](const char* end) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(end - WORD));
        };
        return field_pair<first_width, second_width>(
            _mm_unpacklo_epi64(word(first_end), word(second_end)), first, second);
    }
#endif
    return field_ending_at<first_width>(first_end, first) |
           field_ending_at<second_width>(second_end, second);
}

#if defined(DORB_WIDE_VECTORS)
// Whether the machine has vectors of four words (AVX2): found out once, when the program starts.
inline const bool WIDE = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
}();

// The vectors that reading four fields at a time works with, whatever their widths.
struct DigitVectors {
    __m256i zeros, carries, pair_weights, four_weights, ten_thousands, value_lanes;
};

[[gnu::target("avx2"), gnu::always_inline]] inline DigitVectors digit_vectors() {
    return {_mm256_set1_epi8('0'),         _mm256_set1_epi8(0x76),
            _mm256_set1_epi16(0x010A),     _mm256_set1_epi32(0x00010064),
            _mm256_set1_epi64x(10000),     _mm256_setr_epi32(0, 2, 4, 6, 0, 2, 4, 6)};
}

// Those of four fields of the given widths (at least two, at most eight).
struct FieldVectors {
    __m256i in_fields, blanks, minus_ones, digit_values;
};

template <std::size_t w0, std::size_t w1, std::size_t w2, std::size_t w3>
[[gnu::target("avx2"), gnu::always_inline]] inline FieldVectors field_vectors() {
    static_assert(std::min({w0, w1, w2, w3}) >= 2);
    constexpr uint64_t MINUS_ONE = word_of("      -1");
    constexpr uint64_t DIGIT_VALUES = each_byte(0x0F);
    constexpr uint64_t BLANKS = each_byte(util::BLANK);
    return {
        _mm256_setr_epi64x(static_cast<int64_t>(IN_FIELD<w0>), static_cast<int64_t>(IN_FIELD<w1>),
                           static_cast<int64_t>(IN_FIELD<w2>), static_cast<int64_t>(IN_FIELD<w3>)),
        _mm256_setr_epi64x(static_cast<int64_t>(BLANKS & IN_FIELD<w0>),
                           static_cast<int64_t>(BLANKS & IN_FIELD<w1>),
                           static_cast<int64_t>(BLANKS & IN_FIELD<w2>),
                           static_cast<int64_t>(BLANKS & IN_FIELD<w3>)),
        _mm256_setr_epi64x(static_cast<int64_t>(MINUS_ONE & IN_FIELD<w0>),
                           static_cast<int64_t>(MINUS_ONE & IN_FIELD<w1>),
                           static_cast<int64_t>(MINUS_ONE & IN_FIELD<w2>),
                           static_cast<int64_t>(MINUS_ONE & IN_FIELD<w3>)),
        _mm256_setr_epi64x(static_cast<int64_t>(DIGIT_VALUES & IN_FIELD<w0>),
                           static_cast<int64_t>(DIGIT_VALUES & IN_FIELD<w1>),
                           static_cast<int64_t>(DIGIT_VALUES & IN_FIELD<w2>),
                           static_cast<int64_t>(DIGIT_VALUES & IN_FIELD<w3>))};
}

// The vector's value hidden from the compiler from here on. A loop over records that holds its
// vectors so keeps them as they were made, in registers or on the stack, where the compiler would
// otherwise make most of them afresh (three instructions each) for every record.
[[gnu::target("avx2"), gnu::always_inline]] inline void hold(__m256i& vector) {
    asm("" : "+x"(vector));
}

[[gnu::target("avx2"), gnu::always_inline]] inline void hold(DigitVectors& v) {
    hold(v.zeros);
    hold(v.carries);
    hold(v.pair_weights);
    hold(v.four_weights);
    hold(v.ten_thousands);
    hold(v.value_lanes);
}

[[gnu::target("avx2"), gnu::always_inline]] inline void hold(FieldVectors& v) {
    hold(v.in_fields);
    hold(v.blanks);
    hold(v.minus_ones);
    hold(v.digit_values);
}

// Four fields of the widths of f, each in the highest bytes of its word of a vector, read as
// field reads each: their values in the low halves of the words of read, and the "not plain" mask
// of all four.
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t field_quad_of(const DigitVectors& d,
                                                                          const FieldVectors& f,
                                                                          __m256i words,
                                                                          __m256i& read) {
    const __m256i in_field = _mm256_and_si256(words, f.in_fields);
    const __m256i not_blank = _mm256_xor_si256(in_field, f.blanks);
    const __m256i from_first_digit =
        _mm256_or_si256(not_blank, _mm256_sub_epi64(_mm256_setzero_si256(), not_blank));
    const __m256i digits = _mm256_xor_si256(words, d.zeros);
    const __m256i wrong = _mm256_and_si256(
        _mm256_or_si256(digits, _mm256_add_epi8(digits, d.carries)), from_first_digit);
    const __m256i numbers = _mm256_and_si256(digits, f.digit_values);
    // Pairs of digits in one product each (the first the more significant): no byte above 15, so
    // nothing saturates.
    const __m256i pairs = _mm256_maddubs_epi16(numbers, d.pair_weights);
    const __m256i fours = _mm256_madd_epi16(pairs, d.four_weights);
    const __m256i eights = _mm256_add_epi64(_mm256_mul_epu32(fours, d.ten_thousands),
                                            _mm256_srli_epi64(fours, 32));
    const __m256i not_known = _mm256_cmpeq_epi64(in_field, f.minus_ones);
    read = _mm256_or_si256(eights, not_known);
    return static_cast<uint32_t>(_mm256_movemask_epi8(_mm256_andnot_si256(not_known, wrong)));
}

// The values of field_quad_of in the order of the fields.
[[gnu::target("avx2"), gnu::always_inline]] inline __m128i quad_values(const DigitVectors& d,
                                                                       __m256i read) {
    return _mm256_castsi256_si128(_mm256_permutevar8x32_epi32(read, d.value_lanes));
}

// How field_quad_read moves the fields of a width into the words of a vector.
template <std::size_t width>
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i quad_order() {
    static_assert(width >= 2 && width <= WORD);
    // Each half of the vector is the sixteen bytes before a pair's second end; the word ending
    // at its first end is moved into the lower half.
    constexpr char w = static_cast<char>(WORD - width);
    return _mm256_broadcastsi128_si256(_mm_setr_epi8(w, w + 1, w + 2, w + 3, w + 4, w + 5, w + 6,
                                                     w + 7, 8, 9, 10, 11, 12, 13, 14, 15));
}

// Four fields of one width (at most eight) ending just before end + k * width for k = 0..3, as
// field_quad_of reads them; f and order are those of the width. At least sixteen bytes of the
// buffer end at the second end and at the fourth.
template <std::size_t width>
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t field_quad_read(
    const DigitVectors& d, const FieldVectors& f, __m256i order, const char* end, __m256i& read) {
    const __m256i bytes = _mm256_inserti128_si256(
        _mm256_castsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(end + width - 2 * WORD))),
        _mm_loadu_si128(reinterpret_cast<const __m128i*>(end + 3 * width - 2 * WORD)), 1);
    return field_quad_of(d, f, _mm256_shuffle_epi8(bytes, order), read);
}

// As field_quad_read, the values into values[0..3].
template <std::size_t width>
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t field_quad(const char* end,
                                                                       int32_t* values) {
    const DigitVectors d = digit_vectors();
    __m256i read;
    const uint64_t wrong = field_quad_read<width>(
        d, field_vectors<width, width, width, width>(), quad_order<width>(), end, read);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(values), quad_values(d, read));
    return wrong;
}

// The last three fields of a run of one width (at most eight) ending at end, and a fourth field of
// fourth_width (at least two, at most eight) in the highest bytes of the word fourth: their values
// in the lanes of values, the fourth last, as field_quad_of reads them, and the "not plain" mask
// of all four. At least eight bytes of the buffer end at each of the three ends.
template <std::size_t width, std::size_t fourth_width>
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t three_fields_and_one(
    const DigitVectors& d, const char* end, uint64_t fourth, __m128i& values) {
    const auto word_to = [](const char* field_end) {
        return static_cast<int64_t>(word_at(field_end - WORD));
    };
    const __m256i words = _mm256_setr_epi64x(word_to(end - 2 * width), word_to(end - width),
                                             word_to(end), static_cast<int64_t>(fourth));
    __m256i read;
    const uint64_t wrong =
        field_quad_of(d, field_vectors<width, width, width, fourth_width>(), words, read);
    values = quad_values(d, read);
    return wrong;
}

// The vectors word_and_three_decimals works with besides those of any digits.
struct DecimalVectors {
    __m256i points, nines, not_given;
};

[[gnu::target("avx2"), gnu::always_inline]] inline DecimalVectors decimal_vectors() {
    return {_mm256_set1_epi8('.'), _mm256_set1_epi8(9),
            _mm256_set1_epi64x(static_cast<int64_t>(word_of("   -1.00")))};
}

[[gnu::target("avx2"), gnu::always_inline]] inline void hold(DecimalVectors& v) {
    hold(v.points);
    hold(v.nines);
    hold(v.not_given);
}

// The four words of words, each a fixed-point field of a word with two decimals where the bit of
// its lane (1 for the first) is set in decimals, else an integer field of a word: the integers as
// field reads them, the decimals as two_decimals reads each, in the lanes of values. A decimal
// written -1.00 sets its lane of not_given and is of no account to the mask; its value then
// means nothing.
template <uint32_t decimals>
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t words_of_decimals(
    const DigitVectors& d, const DecimalVectors& v, __m256i words, __m128i& values,
    __m128i& not_given) {
    constexpr auto lane = [](uint32_t n, int64_t decimal, int64_t integer) {
        return (decimals >> n & 1) != 0 ? decimal : integer;
    };
    // Without the point a decimal's digits form a plain field: the bytes in front of it move up
    // one, a blank in front of them.
    constexpr auto WHOLE_PART = static_cast<int64_t>((uint64_t{1} << 40) - 1);
    constexpr auto DECIMALS = static_cast<int64_t>(~uint64_t{0} << 48);
    const __m256i kept = _mm256_setr_epi64x(lane(0, DECIMALS, -1), lane(1, DECIMALS, -1),
                                            lane(2, DECIMALS, -1), lane(3, DECIMALS, -1));
    const __m256i moved = _mm256_setr_epi64x(lane(0, WHOLE_PART, 0), lane(1, WHOLE_PART, 0),
                                             lane(2, WHOLE_PART, 0), lane(3, WHOLE_PART, 0));
    const __m256i front = _mm256_setr_epi64x(lane(0, ' ', 0), lane(1, ' ', 0), lane(2, ' ', 0),
                                             lane(3, ' ', 0));
    const __m256i digits =
        _mm256_or_si256(_mm256_or_si256(_mm256_and_si256(words, kept),
                                        _mm256_slli_epi64(_mm256_and_si256(words, moved), 8)),
                        front);
    __m256i read;
    uint64_t wrong = field_quad_of(d, field_vectors<WORD, WORD, WORD, WORD>(), digits, read);
    values = quad_values(d, read);
    // The point, and a digit after it (a blank there would read as one in front of the last).
    const __m256i points = _mm256_cmpeq_epi8(words, v.points);
    const __m256i tenths = _mm256_cmpeq_epi8(
        _mm256_min_epu8(_mm256_xor_si256(words, d.zeros), v.nines),
        _mm256_xor_si256(words, d.zeros));
    constexpr uint32_t POINTS = [] {
        uint32_t bits = 0;
        for (uint32_t n = 0; n < 4; ++n)
            if ((decimals >> n & 1) != 0) bits |= 0x20u << (8 * n);  // byte 5 of the word
        return bits;
    }();
    constexpr uint32_t TENTHS = POINTS << 1;
    wrong |= (~static_cast<uint32_t>(_mm256_movemask_epi8(points)) & POINTS) |
             (~static_cast<uint32_t>(_mm256_movemask_epi8(tenths)) & TENTHS);
    // An integer's word is no decimal.
    constexpr int blend = [] {
        int lanes = 0;
        for (uint32_t n = 0; n < 4; ++n)
            if ((decimals >> n & 1) == 0) lanes |= 3 << (2 * n);
        return lanes;
    }();
    const __m256i unknown = _mm256_blend_epi32(_mm256_cmpeq_epi64(words, v.not_given),
                                               _mm256_setzero_si256(), blend);
    not_given = quad_values(d, unknown);
    return wrong & ~uint64_t{static_cast<uint32_t>(_mm256_movemask_epi8(unknown))};
}

// An integer field of a word, then three fixed-point fields of a word with two decimals (the
// writer's entry result), from start on, as words_of_decimals reads them.
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t word_and_three_decimals(
    const DigitVectors& d, const DecimalVectors& v, const char* start, __m128i& values,
    __m128i& not_given) {
    return words_of_decimals<0b1110>(
        d, v, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(start)), values, not_given);
}

// As above, the values into values[0..3] and a bit for each amount written -1.00 into
// not_given (1 for the first).
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t word_and_three_decimals(
    const char* start, int32_t* values, uint32_t& not_given) {
    __m128i read;
    __m128i unknown;
    const uint64_t wrong =
        word_and_three_decimals(digit_vectors(), decimal_vectors(), start, read, unknown);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(values), read);
    not_given = static_cast<uint32_t>(_mm_movemask_ps(_mm_castsi128_ps(unknown))) >> 1;
    return wrong;
}

// As fields reads the run, four at a time: a run that is not a whole number of fours ends with
// four that overlap the ones before (those read twice read the same). At least four fields, and
// at least sixteen bytes of the buffer end at each field's end from the second on.
template <std::size_t width, std::size_t count>
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t wide_fields(
    const char* start, std::span<int32_t, count> values) {
    static_assert(count >= 4);
    constexpr std::size_t fours = (count + 3) / 4;
    uint64_t wrong = 0;
    for (std::size_t k = 0; k < fours; ++k) {
        const std::size_t first = k + 1 < fours ? 4 * k : count - 4;
        wrong |= field_quad<width>(start + (first + 1) * width, values.data() + first);
    }
    return wrong;
}
#endif

// A run of fields wider than a word from start on, as the writer lays them out: the columns in
// front of each field's last word blanks, the word read as field reads it.
template <std::size_t width, std::size_t count>
inline uint64_t padded_fields(const char* start, std::span<int32_t, count> values) {
    static_assert(width > WORD && width <= 2 * WORD);
    constexpr std::size_t front = width - WORD;
    constexpr uint64_t in_front = (uint64_t{1} << (8 * front)) - 1;
    uint64_t wrong = 0;
    for (std::size_t n = 0; n < count; ++n) {
        const char* const at = start + n * width;
        wrong |= ((word_at(at) ^ each_byte(util::BLANK)) & in_front) |
                 field<WORD>(word_at(at + front), values[n]);
    }
    return wrong;
}

// A run of fields of one width (at most eight) from start on, two at a time and unrolled: the
// loop's own count would cost a fifth of a field.
template <std::size_t width, std::size_t count>
inline uint64_t fields(const char* start, std::span<int32_t, count> values) {
    return [&]<std::size_t... n>(std::index_sequence<n...>) {
        const auto end = [&](std::size_t k) { return start + (k + 1) * width; };
        uint64_t wrong = (two_fields<width, width>(end(2 * n), values[2 * n], end(2 * n + 1),
                                                   values[2 * n + 1]) |
                          ... | 0);
        if constexpr (count % 2 != 0)
            wrong |= field_ending_at<width>(end(count - 1), values[count - 1]);
        return wrong;
    }
    (std::make_index_sequence<count / 2>());
}

}  // namespace dorb::card::plain
