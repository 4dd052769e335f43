#include "import/line_fields.h"

#include <bit>
#include <cstring>

#include "import/card_fields.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dorb::import {

namespace {

constexpr uint32_t CHUNK = 64;
// A chunk is split end by end only when it starts at or before the last end kept.
static_assert(LINE_ENDS_ROOM >= LAST_KEPT_END + static_cast<int32_t>(CHUNK) - 1);
static_assert(LAST_KEPT_END + static_cast<int32_t>(CHUNK) <= CARD_FIELDS);

// Bit i of each: byte i of a chunk is that character.
struct Marks {
    uint64_t quotes = 0;
    uint64_t commas = 0;
    int32_t comma_count = 0;  // the bits of commas
};

// The ones of a word (no population count instruction on every x86-64).
inline int32_t ones(uint64_t bits) {
    bits -= (bits >> 1) & 0x5555'5555'5555'5555u;
    bits = (bits & 0x3333'3333'3333'3333u) + ((bits >> 2) & 0x3333'3333'3333'3333u);
    bits = (bits + (bits >> 4)) & 0x0F0F'0F0F'0F0F'0F0Fu;
    return static_cast<int32_t>((bits * 0x0101'0101'0101'0101u) >> 56);
}

#if defined(__SSE2__)
inline uint64_t mask_of(__m128i matched, uint32_t part) {
    return static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(matched))) << (16 * part);
}

[[gnu::always_inline]] inline Marks marks_of(const char* chunk) {
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i comma = _mm_set1_epi8(',');
    Marks marks;
    __m128i commas_per_lane = _mm_setzero_si128();  // less one for each comma in the lane
    for (uint32_t part = 0; part < CHUNK / 16; ++part) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(chunk + 16 * part));
        const __m128i commas = _mm_cmpeq_epi8(bytes, comma);
        marks.quotes |= mask_of(_mm_cmpeq_epi8(bytes, quote), part);
        marks.commas |= mask_of(commas, part);
        commas_per_lane = _mm_add_epi8(commas_per_lane, commas);
    }
    const __m128i sums =
        _mm_sad_epu8(_mm_sub_epi8(_mm_setzero_si128(), commas_per_lane), _mm_setzero_si128());
    marks.comma_count = _mm_cvtsi128_si32(sums) + _mm_extract_epi16(sums, 4);
    return marks;
}
#else
Marks marks_of(const char* chunk) {
    Marks marks;
    for (uint32_t i = 0; i < CHUNK; ++i) {
        marks.quotes |= static_cast<uint64_t>(chunk[i] == '"') << i;
        marks.commas |= static_cast<uint64_t>(chunk[i] == ',') << i;
    }
    marks.comma_count = ones(marks.commas);
    return marks;
}
#endif

// Bit i set when an odd number of the quotes lie at or before byte i: within a quoted field,
// its opening quote counted in and its closing quote out.
uint64_t within_quotes(uint64_t quotes) {
    quotes ^= quotes << 1;
    quotes ^= quotes << 2;
    quotes ^= quotes << 4;
    quotes ^= quotes << 8;
    quotes ^= quotes << 16;
    return quotes ^ (quotes << 32);
}

// End `number` of the line at `at`, where it may bound a field read.
inline void keep(uint32_t* ends, int32_t number, uint32_t at) {
    if (number <= LAST_KEPT_END) ends[number - 1] = at;
}

// A line whose every quote opens a field or closes it just before a comma or the line's end
// (so none is doubled): only the commas outside quotes end a field, and the fields keep their
// quotes. False for any other line.
bool split_in_quotes(const char* line, uint32_t length, uint32_t* ends, int32_t& count) {
    int32_t number = 1;             // of the end the next separator makes
    uint64_t inside_before = 0;     // all ones when the chunk before ended within quotes
    uint64_t separator_before = 1;  // bit 0: the byte before ends a field, or the line starts
    uint64_t closing_before = 0;    // bit 0: the byte before is a closing quote
    uint64_t unusual = 0;           // quotes that neither open nor close a field, if any
    // The chunk at `at`, its bytes the present ones.
    const auto split_chunk = [&](const Marks& marks, uint32_t at, uint64_t present) {
        const uint64_t inside = within_quotes(marks.quotes) ^ inside_before;
        const uint64_t opening = marks.quotes & inside;
        const uint64_t closing = marks.quotes & ~inside;
        const uint64_t separators = marks.commas & ~inside;
        unusual |= (opening & ~((separators << 1) | separator_before)) |
                   (((closing << 1) | closing_before) & present & ~separators);
        // Commas within quotes are few: most chunks' separators are all their commas.
        const int32_t separated =
            (marks.commas & inside) == 0 ? marks.comma_count : ones(separators);
        // Most chunks hold no end that is kept: they are only counted.
        if (number <= LAST_KEPT_END &&
            KEPT_UP_TO[static_cast<std::size_t>(number + separated - 1)] !=
                KEPT_UP_TO[static_cast<std::size_t>(number - 1)]) {
            for (uint64_t left = separators; left != 0; left &= left - 1)
                ends[number++ - 1] = at + static_cast<uint32_t>(std::countr_zero(left));
        } else {
            number += separated;
        }
        inside_before = uint64_t{0} - (inside >> 63);
        separator_before = separators >> 63;
        closing_before = closing >> 63;
    };
    uint32_t at = 0;
    for (; length - at >= CHUNK; at += CHUNK) split_chunk(marks_of(line + at), at, ~uint64_t{0});
    if (at < length) {
        char tail[CHUNK] = {};
        std::memcpy(tail, line + at, length - at);
        split_chunk(marks_of(tail), at, (uint64_t{1} << (length - at)) - 1);
    }
    // A quote out of place, or one not closed: the line is left to the general split.
    if (unusual != 0 || inside_before != 0) return false;
    keep(ends, number, length);
    count = number;
    return true;
}

// Any line: a quoted field loses its quotes and each doubled quote becomes one; anything between
// the closing quote and the comma belongs to the field. Each field's bytes move up to follow the
// one before (a field only shrinks, so the bytes not yet read are never overwritten).
LineFields split_unquoting(char* line, uint32_t length, uint32_t* ends) {
    const uint32_t stop = length;
    uint32_t read = 0;
    uint32_t write = 0;
    int32_t number = 0;
    for (;;) {
        ++number;
        if (read < stop && line[read] == '"') {
            ++read;
            bool closed = false;
            while (read < stop) {
                if (line[read] == '"') {
                    if (read + 1 < stop && line[read + 1] == '"') {
                        line[write++] = '"';
                        read += 2;
                        continue;
                    }
                    closed = true;
                    ++read;
                    break;
                }
                line[write++] = line[read++];
            }
            if (!closed) return {number, false, number};
        }
        while (read < stop && line[read] != ',') line[write++] = line[read++];
        keep(ends, number, write);
        if (read >= stop) break;
        ++read;  // the comma
        ++write;
    }
    return {number, false, 0};
}

}  // namespace

LineFields split_line(char* line, uint32_t length, uint32_t* ends) {
    int32_t count = 0;
    if (split_in_quotes(line, length, ends, count)) return {count, true, 0};
    return split_unquoting(line, length, ends);
}

}  // namespace dorb::import
