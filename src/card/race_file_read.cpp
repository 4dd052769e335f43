#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <span>
#include <utility>

#include "card/plain_integers.h"
#include "card/race_card.h"
#include "card/race_file.h"
#include "card/race_file_layout.h"
#include "card/race_file_schema.h"
#include "card/record_fields.h"
#include "card/track_file.h"
#include "util/file_units.h"
#include "util/text_utils.h"

namespace dorb::card {

namespace {

using layout::field_first;
using layout::Line;
using layout::Place;
using layout::Run;
using schema::FieldId;

// A full field of twenty entries with ten pacelines each is about 20 KB; anything far larger,
// or with a line far longer than any record, is not a race file.
constexpr int64_t LARGEST_RACE_FILE = 64 * 1024;
constexpr int32_t LONGEST_RACE_FILE_LINE = 1024;

#if defined(DORB_WIDE_VECTORS)
struct EntryVectors;
#endif

// One READ_FILE: the file is read whole into the reader's buffer and its records are parsed
// where they lie.
struct Reader {
    // The whole file into file_bytes; false for a file beyond the bound or one that cannot be
    // read.
    bool read_whole_file(int32_t unit);
    bool read_card();

    [[gnu::always_inline]] inline bool next_record(util::TextView& record);
    bool line_of_width(std::size_t width, util::TextView& line);
    template <std::size_t width>
    bool whole_line_of_width(util::TextView& line);
    void take_line(util::TextView line);
    bool read_header();
    // The entry's record; plain_numbers reads its numbers when all are plain, as
    // PlainEntryNumbers does.
    template <class PlainNumbers>
    [[gnu::always_inline]] inline bool read_entry(int32_t slot, PlainNumbers plain_numbers);
    bool paceline_of_width(util::TextView& record);
    bool read_paceline(int32_t slot, int32_t k, bool plain, util::TextView record, int32_t date,
                       int32_t (&numbers)[layout::PL_NUMBERS.count]);
    // The count pacelines of the entry in slot.
    bool read_pacelines(int32_t slot, int32_t count);
#if defined(DORB_WIDE_VECTORS)
    // The count pacelines and the result of the entry in slot.
    bool read_wide_entry_rest(const EntryVectors& vectors, int32_t slot, int32_t count);
    // As read_entries, with the vectors made once for all the entries.
    bool read_wide_entries(int32_t first, int32_t last);
#endif
    bool entry_result_numbers(int32_t& finish, int32_t (&hundredths)[RESULT_AMOUNTS]);
    bool read_entry_result(int32_t slot);
    bool read_race_result();
    // The entries of slots first to last, each with its pacelines and result.
    bool read_entries(int32_t first, int32_t last);
    bool read_field_screen_scratches(int32_t& filled);

    char file_bytes[LARGEST_RACE_FILE];
    const char* unread = file_bytes;  // the next record
    const char* file_end = file_bytes;
    // Records asked for: the line of a record that could not be read.
    int32_t records_asked = 0;
};

// The line READ_FILE reports after a record it could not read.
int32_t last_line = 0;

// The next line without its line end (a carriage return just before the line end is part of it;
// a final line without one is still a line), as far as a record reaches: the columns of a longer
// line are not looked at. False at the end of the file and for a line far longer than any record.
// Inlined: the call would cost half as much as the search for the line end.
[[gnu::always_inline]] inline bool Reader::next_record(util::TextView& record) {
    ++records_asked;
    if (unread == file_end) return false;
    const char* const start = unread;
    const auto held = static_cast<std::size_t>(file_end - start);
    const char* end = static_cast<const char*>(std::memchr(start, '\n', held));
    if (end == nullptr) {
        end = file_end;
        unread = file_end;
    } else {
        unread = end + 1;
        if (end != start && end[-1] == '\r') --end;
    }
    const auto length = static_cast<std::size_t>(end - start);
    if (length > LONGEST_RACE_FILE_LINE) return false;
    record = util::TextView(start, std::min(length, Line::size()));
    return true;
}

// The next line when its line end sits right after width bytes: those bytes, not yet taken. A
// record of the writer's own layout is found so; the caller then takes it only when none of its
// bytes can be a line end, which spares the search for one.
bool Reader::line_of_width(std::size_t width, util::TextView& line) {
    if (static_cast<std::size_t>(file_end - unread) <= width || unread[width] != '\n') return false;
    line = util::TextView(unread, width);
    return true;
}

// Whether a line end is among the width bytes from p on: sixteen looked at a time, the last
// sixteen overlapping those before when width is not a multiple.
template <std::size_t width>
bool holds_line_end(const char* p) {
    static_assert(width >= 16);
#if defined(__SSE2__)
    const auto line_ends_at = [p](std::size_t at) {
        return _mm_cmpeq_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at)),
                              _mm_set1_epi8('\n'));
    };
    __m128i found = line_ends_at(width - 16);
    for (std::size_t at = 0; at + 16 < width; at += 16)
        found = _mm_or_si128(found, line_ends_at(at));
    return _mm_movemask_epi8(found) != 0;
#else
    return std::memchr(p, '\n', width) != nullptr;
#endif
}

#if defined(DORB_WIDE_VECTORS)
// As holds_line_end, thirty-two looked at a time.
template <std::size_t width>
[[gnu::target("avx2")]] bool holds_line_end_wide(const char* p) {
    static_assert(width >= 32);
    const __m256i line_ends = _mm256_set1_epi8('\n');
    // Spelt out rather than made by a lambda: a lambda would not be compiled for the vectors.
    __m256i found = _mm256_cmpeq_epi8(
        _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + width - 32)), line_ends);
    for (std::size_t at = 0; at + 32 < width; at += 32)
        found = _mm256_or_si256(
            found, _mm256_cmpeq_epi8(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + at)),
                                     line_ends));
    return _mm256_movemask_epi8(found) != 0;
}
#endif

// The next line when it is width bytes long, not yet taken: the line next_record would give.
template <std::size_t width>
bool Reader::whole_line_of_width(util::TextView& line) {
    static_assert(width <= Line::size());
    if (!line_of_width(width, line) || line.data()[width - 1] == '\r') return false;
#if defined(DORB_WIDE_VECTORS)
    if (plain::WIDE) return !holds_line_end_wide<width>(line.data());
#endif
    return !holds_line_end<width>(line.data());
}

// As next_record would have for this line.
void Reader::take_line(util::TextView line) {
    ++records_asked;
    unread = line.end() + 1;
}

// The post of the field screen, when the race was saved there.
bool read_field_screen_post(util::TextView record, RaceCard& card) {
    if (record.size() <= layout::HEADER_FULL_WIDTH ||
        util::is_blank(record.sub(layout::HEADER_FIELD_POST_FIRST, layout::HEADER_WITH_FIELD_POST)))
        return true;
    int32_t post = 0;
    if (!record::get_integer(record, layout::HEADER_FIELD_POST_FIRST,
                             layout::HEADER_FIELD_POST_WIDTH, post) ||
        post < 0 || post > ENTRY_SLOTS)
        return false;
    card.FIELD_SCREEN_POST = post;
    return true;
}

// As reading takes the value at place n of the run: a field whose bound is what fits its columns
// takes whatever they hold.
template <Run run, std::size_t n>
bool take_at(int32_t& value) {
    constexpr FieldId id = layout::places_of<run>()[n].id;
    if constexpr (schema::kept_of(schema::field(id)) == schema::fits(schema::field(id)))
        return true;
    return schema::take<id>(value);
}

template <Run run>
bool take_run(std::span<int32_t, run.count> values) {
    return [&]<std::size_t... n>(std::index_sequence<n...>) {
        return (take_at<run, n>(values[n]) && ...);
    }
    (std::make_index_sequence<run.count>());
}

// The cells of slot (value k of a field that repeats) in the column-major entry table: the cell
// of column c is at [(c - 1) * ENTRY_SLOTS]. Each store is then one instruction at an offset known
// when compiling, not an index worked out afresh.
int32_t* cells_of(RaceCard& card, int32_t slot, int32_t k) {
    return card.entry_table().data() + (k - 1) * ENTRY_SLOTS + (slot - 1);
}

template <FieldId id, int32_t n = 1>
int32_t& cell_at(int32_t* cells) {
    return cells[(schema::column_of(id) + n - 2) * ENTRY_SLOTS];
}

// The entry's values of a run into its columns; a paceline's (cells of its k) too.
template <Run run>
void store_run(int32_t* cells, std::span<const int32_t, run.count> values) {
    [&]<std::size_t... n>(std::index_sequence<n...>) {
        constexpr auto places = layout::places_of<run>();
        ((cell_at<places[n].id, places[n].n>(cells) = values[n]), ...);
    }
    (std::make_index_sequence<run.count>());
}

template <schema::Record kind>
using Added = std::array<int32_t, layout::ADDED_NUMBERS<kind>.size()>;

// Whether the line holds the record's added columns: not when it stops before them or holds only
// blanks there, and then every added field is not known.
template <schema::Record kind>
bool holds_added(util::TextView line) {
    constexpr int32_t first = layout::added_first(kind);
    return line.size() > static_cast<std::size_t>(first - 1) &&
           !util::is_blank(line.sub(first, layout::width_of(kind, true)));
}

// Whether a fixed-point field is read a word at a time: one of at most a word, that a word
// ending at its last column holds.
template <FieldId id>
constexpr bool hundredths_in_a_word() {
    constexpr schema::Field f = schema::field(id);
    return f.form == schema::Form::hundredths && f.width <= static_cast<int32_t>(plain::WORD) &&
           last_column_of(f) >= static_cast<int32_t>(plain::WORD);
}

// The word ending at such a field's last column, the bytes in front of the field as blanks; the
// line holds the field.
template <FieldId id>
uint64_t hundredths_word(util::TextView line) {
    constexpr schema::Field f = schema::field(id);
    constexpr auto width = static_cast<std::size_t>(f.width);
    constexpr uint64_t in_front =
        width == plain::WORD ? 0 : (uint64_t{1} << 8 * (plain::WORD - width)) - 1;
    return (plain::word_at(line.data() + last_column_of(f) - plain::WORD) & ~in_front) |
           (plain::each_byte(util::BLANK) & in_front);
}

// A fixed-point field of at most a word as the writer lays it out, read in one go: the bytes of
// the word in front of the field count as blanks. False for anything else.
template <FieldId id>
bool plain_hundredths(util::TextView line, int32_t& value) {
    if constexpr (!hundredths_in_a_word<id>()) {
        return false;
    } else {
        if (line.size() < static_cast<std::size_t>(last_column_of(schema::field(id))))
            return false;
        const uint64_t word = hundredths_word<id>(line);
        if (word == plain::word_of("   -1.00")) {
            value = MISSING;
            return true;
        }
        return plain::two_decimals(word, value) == 0;
    }
}

// A number of an added field as the card keeps it; false when the record is to be refused. A
// fixed-point field written -1.00, or blank (0.00 is a value of its own), is not known.
template <FieldId id>
bool read_added_number(util::TextView line, int32_t& value) {
    constexpr schema::Field f = schema::field(id);
    static_assert(f.repeats == 1);
    if constexpr (f.form == schema::Form::hundredths) {
        if (plain_hundredths<id>(line, value)) return schema::take<id>(value);
        if (util::is_blank(line.sub(f.first, last_column_of(f)))) {
            value = f.not_known;
            return true;
        }
        record::Decimal decimal;
        if (!record::get_decimal(line, f.first, f.width, decimal)) return false;
        value = !decimal.negative ? decimal.hundredths
                                  : (decimal.hundredths == 100 ? MISSING : -decimal.hundredths);
    } else {
        static_assert(f.form == schema::Form::integer);
        constexpr auto width = static_cast<std::size_t>(f.width);
        bool plain = false;
        if constexpr (width > plain::WORD && width <= 2 * plain::WORD)
            plain = line.size() >= static_cast<std::size_t>(last_column_of(f)) &&
                    plain::padded_fields<width>(line.data() + f.first - 1,
                                                std::span<int32_t, 1>(&value, 1)) == 0;
        if (!plain && !record::get_integer(line, f.first, f.width, value)) return false;
    }
    return schema::take<id>(value);
}

// The numbers of the columns added after a record's first layout, each one the card can hold;
// held tells whether the line holds them.
template <schema::Record kind>
bool read_added(util::TextView line, bool held, Added<kind>& values) {
    constexpr auto ids = layout::ADDED_NUMBERS<kind>;
    if constexpr (ids.size() == 0) {
        return true;
    } else {
        if (!held) {
            for (std::size_t n = 0; n < ids.size(); ++n)
                values[n] = schema::field(ids[n]).not_known;
            return true;
        }
        return [&]<std::size_t... n>(std::index_sequence<n...>) {
            return (read_added_number<ids[n]>(line, values[n]) && ...);
        }
        (std::make_index_sequence<ids.size()>());
    }
}

// The added numbers as read_added takes them, read already.
template <schema::Record kind>
bool take_added(Added<kind>& values) {
    constexpr auto ids = layout::ADDED_NUMBERS<kind>;
    return [&]<std::size_t... n>(std::index_sequence<n...>) {
        return (schema::take<ids[n]>(values[n]) && ...);
    }
    (std::make_index_sequence<ids.size()>());
}

template <schema::Record kind>
int32_t added_value(const Added<kind>& values, FieldId id) {
    return values[layout::index_of(layout::ADDED_NUMBERS<kind>, id)];
}

bool read_header_extras(util::TextView record, RaceCard& card) {
    constexpr schema::Record kind = schema::Record::header;
    Added<kind> extras;
    if (!read_added<kind>(record, holds_added<kind>(record), extras)) return false;
    const int32_t program_entries = added_value<kind>(extras, FieldId::PROGRAM_ENTRIES);
    if (program_entries > card.PROGRAM_ENTRIES) card.PROGRAM_ENTRIES = program_entries;
    card.AGE_GROUP = added_value<kind>(extras, FieldId::AGE_GROUP);
    card.ENTRY_BEING_KEYED = added_value<kind>(extras, FieldId::ENTRY_BEING_KEYED);
    return read_field_screen_post(record, card);
}

// The header's numbers, read plain when the line holds them all (the common record), else by the
// exact rules.
bool header_numbers(util::TextView record, int32_t (&numbers)[layout::HEADER_NUMBERS.count]) {
    constexpr Run run = layout::HEADER_NUMBERS;
    constexpr std::size_t end = run.first - 1 + run.count * run.width;
    if (record.size() >= end &&
        plain::padded_fields<run.width>(record.data() + run.first - 1, std::span(numbers)) == 0)
        return true;
    return record::get_integers(record, run.first, run.width, numbers);
}

bool Reader::read_header() {
    constexpr Run run = layout::HEADER_NUMBERS;
    util::TextView record;
    int32_t numbers[run.count];
    // The count decides how many slots are filled: it must fit the card.
    if (!next_record(record) || !header_numbers(record, numbers) || !take_run<run>(numbers))
        return false;
    const auto number = [&](FieldId id) { return numbers[layout::place_of(run, id)]; };
    constexpr schema::Field track = schema::field(FieldId::TODAY_TRACK);
    RaceCard& card = RACE_CARD;
    util::assign_blanking_control_characters(card.TODAY_TRACK,
                                             record.sub(track.first, last_column_of(track)));
    card.TODAY_DATE = number(FieldId::TODAY_DATE);
    card.RACE_NUMBER = number(FieldId::RACE_NUMBER);
    card.TODAY_DISTANCE = number(FieldId::TODAY_DISTANCE);
    card.TODAY_CLASS = number(FieldId::TODAY_CLASS);
    card.TODAY_PRICE = number(FieldId::TODAY_PRICE);
    const int32_t count = number(FieldId::ENTRY_COUNT);
    card.ENTRY_COUNT = count;
    card.AGE_GROUP = MISSING;
    card.PROGRAM_ENTRIES = count;
    for (int32_t p = 1; p <= ENTRY_SLOTS; ++p) card.FILE_SLOT(p) = MISSING;
    return read_header_extras(record, card);
}

constexpr Run ENTRY_RUN = layout::ENTRY_NUMBERS;
constexpr Run PACELINE_RUN = layout::PL_NUMBERS;
static_assert(schema::field(FieldId::POST_POSITION).first == 1);
static_assert(schema::field(FieldId::PL_DATE).first == 1);
static_assert(layout::PL_DATE_WIDTH == plain::WORD + 2);

uint64_t paceline_date_blanks(const char* line) {
    return (line[0] != util::BLANK) | (line[1] != util::BLANK);
}

#if defined(DORB_WIDE_VECTORS)
// As plain_entry_numbers below, four fields at a time: the numbers but the last three, then those
// three and the post. f and order are those of the numbers' width.
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t wide_entry_numbers(
    const plain::DigitVectors& d, const plain::FieldVectors& f, __m256i order, const char* line,
    int32_t& post, int32_t (&numbers)[ENTRY_RUN.count]) {
    constexpr std::size_t width = ENTRY_RUN.width;
    constexpr std::size_t rest = ENTRY_RUN.count - 3;
    constexpr std::size_t post_width = layout::POST_POSITION_WIDTH;
    static_assert(rest % 4 == 0 && rest >= 4);
    const char* const start = line + ENTRY_RUN.first - 1;
    uint64_t wrong = 0;
    for (std::size_t n = 0; n < rest; n += 4) {
        __m256i read;
        wrong |= plain::field_quad_read<width>(d, f, order, start + (n + 1) * width, read);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(numbers + n), plain::quad_values(d, read));
    }
    __m128i values;
    wrong |= plain::three_fields_and_one<width, post_width>(
        d, start + ENTRY_RUN.count * width,
        plain::word_at(line) << (8 * (plain::WORD - post_width)), values);
    _mm_maskstore_epi32(numbers + rest, _mm_setr_epi32(-1, -1, -1, 0), values);
    post = _mm_extract_epi32(values, 3);
    return wrong;
}

// The vectors a paceline is read with.
struct PacelineVectors {
    plain::DigitVectors digits;
    plain::FieldVectors numbers;
    __m256i order;
    __m256i blanks;
    __m256i line_ends;
};

[[gnu::target("avx2"), gnu::always_inline]] inline PacelineVectors paceline_vectors() {
    constexpr std::size_t width = PACELINE_RUN.width;
    return {plain::digit_vectors(), plain::field_vectors<width, width, width, width>(),
            plain::quad_order<width>(), _mm256_set1_epi8(' '), _mm256_set1_epi8('\n')};
}

// The bytes of the first sixteen that no number reads: the date's first two must be blanks (as
// paceline_date_blanks), and the gap and the track hold no line end (a line of the writer's
// width holds none in its numbers once they are plain).
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t paceline_front(
    const PacelineVectors& v, const char* line) {
    static_assert(layout::PL_DATE_WIDTH == 10 && layout::PL_TRACK_FIRST == 13 &&
                  PACELINE_RUN.first == 16);
    constexpr uint32_t DATE_FRONT = 0x3;     // columns 1 and 2
    constexpr uint32_t GAP_TRACK = 0x7C00;  // columns 11 to 15
    const __m128i front = _mm_loadu_si128(reinterpret_cast<const __m128i*>(line));
    const auto blanks = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(front, _mm256_castsi256_si128(v.blanks))));
    const auto line_ends = static_cast<uint32_t>(
        _mm_movemask_epi8(_mm_cmpeq_epi8(front, _mm256_castsi256_si128(v.line_ends))));
    return (~blanks & DATE_FRONT) | (line_ends & GAP_TRACK);
}

// The numbers but the last three four at a time; those three and the date make the last four:
// numbers 0..3, 4..7, and 8..10 with the date, in the lanes of values.
[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t wide_paceline_vectors(
    const PacelineVectors& v, const char* line, __m128i (&values)[3]) {
    constexpr std::size_t width = PACELINE_RUN.width;
    constexpr std::size_t rest = PACELINE_RUN.count - 3;
    static_assert(rest == 8);
    const char* const start = line + PACELINE_RUN.first - 1;
    uint64_t wrong = paceline_front(v, line);
    for (std::size_t n = 0; n < rest; n += 4) {
        __m256i read;
        wrong |= plain::field_quad_read<width>(v.digits, v.numbers, v.order,
                                               start + (n + 1) * width, read);
        values[n / 4] = plain::quad_values(v.digits, read);
    }
    wrong |= plain::three_fields_and_one<width, plain::WORD>(
        v.digits, start + PACELINE_RUN.count * width,
        plain::word_at(line + layout::PL_DATE_WIDTH - plain::WORD), values[2]);
    return wrong;
}

[[gnu::target("avx2"), gnu::always_inline]] inline uint64_t wide_paceline_fields(
    const char* line, int32_t& date, int32_t (&numbers)[PACELINE_RUN.count]) {
    __m128i values[3];
    const uint64_t wrong = wide_paceline_vectors(paceline_vectors(), line, values);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(numbers), values[0]);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(numbers + 4), values[1]);
    _mm_maskstore_epi32(numbers + 8, _mm_setr_epi32(-1, -1, -1, 0), values[2]);
    date = _mm_extract_epi32(values[2], 3);
    return wrong;
}

[[gnu::target("avx2")]] uint64_t wide_paceline_numbers(const char* line, int32_t& date,
                                                       int32_t (&numbers)[PACELINE_RUN.count]) {
    return wide_paceline_fields(line, date, numbers);
}
#endif

// The entry's fields from line on, ENTRY_WIDTH bytes of it; 0 when all are plain. added: its
// added numbers, read at once when all are plain, not yet taken; false to read each alone.
struct PlainEntryNumbers {
    uint64_t operator()(const char* line, int32_t& post,
                        int32_t (&numbers)[ENTRY_RUN.count]) const {
        return plain::field_at_start<layout::POST_POSITION_WIDTH>(line, post) |
               plain::fields<ENTRY_RUN.width>(line + ENTRY_RUN.first - 1, std::span(numbers));
    }
    bool added(util::TextView, Added<schema::Record::entry>&) const { return false; }
};

// The paceline's fields from line on, PACELINE_WIDTH bytes of it; 0 when all are plain. The
// date's field is two bytes wider than a word: those two must be blanks.
uint64_t plain_paceline_numbers(const char* line, int32_t& date,
                                int32_t (&numbers)[PACELINE_RUN.count]) {
#if defined(DORB_WIDE_VECTORS)
    if (plain::WIDE) return wide_paceline_numbers(line, date, numbers);
#endif
    // The date and the last number make a pair of their own.
    constexpr std::size_t last = PACELINE_RUN.count - 1;
    const char* const numbers_start = line + PACELINE_RUN.first - 1;
    return paceline_date_blanks(line) |
           plain::two_fields<plain::WORD, PACELINE_RUN.width>(
               line + layout::PL_DATE_WIDTH, date,
               numbers_start + PACELINE_RUN.count * PACELINE_RUN.width, numbers[last]) |
           plain::fields<PACELINE_RUN.width>(numbers_start, std::span(numbers).first<last>());
}

// The integer fields of the fixed records, read plain with one test for the whole record when the
// line holds them all (the common record), else each by the exact rules.
template <class PlainNumbers>
[[gnu::always_inline]] inline bool entry_numbers(util::TextView record, PlainNumbers plain_numbers,
                                                 int32_t& post,
                                                 int32_t (&numbers)[layout::ENTRY_NUMBERS.count]) {
    constexpr Run run = layout::ENTRY_NUMBERS;
    if (record.size() >= layout::ENTRY_WIDTH && plain_numbers(record.data(), post, numbers) == 0)
        return true;
    return record::get_integer(record, 1, layout::POST_POSITION_WIDTH, post) &&
           record::get_integers(record, run.first, run.width, numbers);
}

bool paceline_numbers(util::TextView record, int32_t& date,
                      int32_t (&numbers)[layout::PL_NUMBERS.count]) {
    constexpr Run run = layout::PL_NUMBERS;
    if (record.size() >= layout::PACELINE_WIDTH &&
        plain_paceline_numbers(record.data(), date, numbers) == 0)
        return true;
    return record::get_integer(record, 1, layout::PL_DATE_WIDTH, date) &&
           record::get_integers(record, run.first, run.width, numbers);
}

// An entry's texts, first those of its first layout.
constexpr auto ENTRY_TEXTS = [] {
    constexpr auto first = layout::TEXTS<schema::Record::entry>;
    constexpr auto added = layout::ADDED_TEXTS<schema::Record::entry>;
    std::array<FieldId, first.size() + added.size()> ids{};
    std::copy(first.begin(), first.end(), ids.begin());
    std::copy(added.begin(), added.end(), ids.begin() + first.size());
    return ids;
}();

// An entry is stored only when its whole record is valid. Refused, like a post position of -1:
// a post position outside 1..20 or already in the file (the name table and the slot layout have
// room for each post position once), and a paceline count outside -1..10.
template <class PlainNumbers>
bool Reader::read_entry(int32_t slot, PlainNumbers plain_numbers) {
    constexpr Run run = layout::ENTRY_NUMBERS;
    constexpr schema::Record kind = schema::Record::entry;
    util::TextView record;
    int32_t post = 0;
    int32_t numbers[run.count];
    Added<kind> added;
    // A record of the writer's width is taken without a search for its line end.
    if (whole_line_of_width<layout::ENTRY_FULL_WIDTH>(record))
        take_line(record);
    else if (!next_record(record))
        return false;
    if (!entry_numbers(record, plain_numbers, post, numbers)) return false;
    RaceCard& card = RACE_CARD;
    if (!schema::take<FieldId::POST_POSITION>(post) || card.FILE_SLOT(post) != MISSING)
        return false;
    const bool with_added = holds_added<kind>(record);
    if (!take_run<run>(numbers)) return false;
    if (with_added && plain_numbers.added(record, added)) {
        if (!take_added<kind>(added)) return false;
    } else if (!read_added<kind>(record, with_added, added)) {
        return false;
    }

    int32_t* const cells = cells_of(card, slot, 1);
    cell_at<FieldId::POST_POSITION>(cells) = post;
    store_run<run>(cells, numbers);
    [&]<std::size_t... n>(std::index_sequence<n...>) {
        ((cell_at<layout::ADDED_NUMBERS<kind>[n]>(cells) = added[n]), ...);
    }
    (std::make_index_sequence<added.size()>());
    // A text is shown and logged: no byte of it may act on a terminal.
    const auto text_at = [&](FieldId id) {
        return record.sub(schema::field(id).first, last_column_of(schema::field(id)));
    };
    // The common record: all its texts plain, checked and copied at once.
    const bool plain_texts = with_added && [&]<std::size_t... n>(std::index_sequence<n...>) {
        constexpr auto ids = ENTRY_TEXTS;
        return util::assign_plain_texts<ids.size()>({card.entry_text(ids[n], post)...},
                                                     {text_at(ids[n])...});
    }(std::make_index_sequence<ENTRY_TEXTS.size()>());
    if (!plain_texts) {
        const auto read_text = [&](FieldId id) {
            util::assign_blanking_control_characters(card.entry_text(id, post), text_at(id));
        };
        for (const FieldId id : layout::TEXTS<kind>) read_text(id);
        for (const FieldId id : layout::ADDED_TEXTS<kind>) {
            if (with_added)
                read_text(id);
            else
                card.entry_text(id, post).fill();
        }
    }
    card.FILE_SLOT(post) = slot;
    if (post > card.PROGRAM_ENTRIES) card.PROGRAM_ENTRIES = post;
    card.PREDICTION_SCORE(slot) = 0;
    card.set_scratched(slot, false);
    return true;
}

// The next line when it is a paceline of the writer's width, not yet taken. Its plain fields hold
// no line end; one word covers the bytes between them (the gap and the track).
[[gnu::always_inline]] inline bool Reader::paceline_of_width(util::TextView& record) {
    constexpr std::size_t between_fields = layout::PL_DATE_WIDTH - 2;  // a word from here on
    static_assert(between_fields + plain::WORD >= layout::PL_NUMBERS.first);
    return line_of_width(layout::PACELINE_WIDTH, record) &&
           !plain::has_byte(plain::word_at(record.data() + between_fields), '\n');
}

// Paceline k of the entry in slot. plain tells that record is the line of paceline_of_width and
// its numbers were read plain into date and numbers; else the next line is read here.
[[gnu::always_inline]] inline bool Reader::read_paceline(
    int32_t slot, int32_t k, bool plain, util::TextView record, int32_t date,
    int32_t (&numbers)[layout::PL_NUMBERS.count]) {
    constexpr Run run = layout::PL_NUMBERS;
    if (plain)
        take_line(record);
    else if (!next_record(record) || !paceline_numbers(record, date, numbers))
        return false;
    if (!take_run<run>(numbers)) return false;
    RaceCard& card = RACE_CARD;
    int32_t* const cells = cells_of(card, slot, k);
    cell_at<FieldId::PL_DATE>(cells) = date;
    // Kept as packed, byte for byte (an id of a shorter code starts with a zero byte); the output
    // layer blanks whatever of it is shown.
    // A code cut by the line end is packed with the blanks a saved one would hold there.
    const util::TextView track =
        record.sub(layout::PL_TRACK_FIRST, layout::PL_TRACK_FIRST + TRACK_LENGTH - 1);
    GET_TRACK_ID(cell_at<FieldId::PL_TRACK>(cells),
                 track.size() == TRACK_LENGTH ? track : util::TextView(TrackCode(track)));
    store_run<run>(cells, numbers);
    static_assert(layout::ADDED_NUMBERS<schema::Record::paceline>.size() == 0 &&
                      layout::ADDED_TEXTS<schema::Record::paceline>.size() == 0,
                  "a paceline's added columns are to be read and stored here");
    return true;
}


// The writer's finish of a race not run, compared whole.
static_assert(layout::FINISH_WIDTH == plain::WORD);
constexpr uint64_t FINISH_NOT_GIVEN = plain::word_of("      -1");

// A result record in the writer's own layout, every number plain with two decimals. Free form
// reads the same numbers there (an amount that fills its field runs into the one before it, which
// free form refuses and then reads by the columns too), so they are read by the columns at once.
bool plain_result_numbers(util::TextView content, int32_t* finish,
                          record::Decimal (&amounts)[RESULT_AMOUNTS], int32_t amounts_first,
                          int32_t amount_width) {
    const char* const line = content.data();
    const char* end = line + amounts_first - 1;
    if (content.size() < static_cast<std::size_t>(end - line + RESULT_AMOUNTS * amount_width))
        return false;
    // Most results are not given: the writer's -1 and -1.00 are compared whole.
    constexpr uint64_t AMOUNT_NOT_GIVEN = plain::word_of("   -1.00");
    uint64_t wrong = 0;
    if (finish != nullptr) {
        const uint64_t word = plain::word_at(line);
        if (word == FINISH_NOT_GIVEN)
            *finish = MISSING;
        else
            wrong = plain::field<plain::WORD>(word, *finish);
    }
    for (record::Decimal& amount : amounts) {
        end += amount_width;
        // The bytes of a wider field in front of its last eight are blanks.
        for (const char* c = end - amount_width; c != end - plain::WORD; ++c)
            wrong |= *c != util::BLANK;
        const uint64_t word = plain::word_at(end - plain::WORD);
        const bool not_given = word == AMOUNT_NOT_GIVEN;
        if (not_given)
            amount.hundredths = 100;
        else
            wrong |= plain::two_decimals(word, amount.hundredths);
        amount.negative = not_given;
        amount.positive = !not_given && amount.hundredths != 0;
    }
    return wrong == 0;
}

// The result records are read in free form, so that they can be keyed by hand. A number that
// fills its whole field runs into the one before it, which free form cannot split: such a record
// is read by its columns.
bool result_numbers(util::TextView content, int32_t* finish,
                    record::Decimal (&amounts)[RESULT_AMOUNTS], int32_t amounts_first,
                    int32_t amount_width) {
    if (plain_result_numbers(content, finish, amounts, amounts_first, amount_width)) return true;
    record::FreeForm numbers(content);
    bool read = finish == nullptr || numbers.next_integer(*finish);
    for (record::Decimal& amount : amounts) read = read && numbers.next_decimal(amount);
    if (read) return true;
    if (content.size() <
        static_cast<std::size_t>(amounts_first - 1 + RESULT_AMOUNTS * amount_width))
        return false;
    read = finish == nullptr || record::get_integer(content, 1, amounts_first - 1, *finish);
    for (int32_t n = 1; n <= RESULT_AMOUNTS; ++n)
        read = read && record::get_decimal(content, field_first(amounts_first, amount_width, n),
                                           amount_width, amounts[n - 1]);
    return read;
}

// The amounts as the field keeps them, the not given ones as -1. A number the writer could not
// put back in its field (it would write asterisks there) is refused, so that every card read can
// be saved and read again.
template <FieldId id>
bool take_amounts(bool zero_given, const record::Decimal (&amounts)[RESULT_AMOUNTS],
                  int32_t (&hundredths)[RESULT_AMOUNTS]) {
    for (int32_t n = 0; n < RESULT_AMOUNTS; ++n) {
        const record::Decimal& amount = amounts[n];
        hundredths[n] =
            amount.negative || (!zero_given && !amount.positive) ? MISSING : amount.hundredths;
        if (!schema::take<id>(hundredths[n])) return false;
    }
    return true;
}

#if defined(DORB_WIDE_VECTORS)
// The finish and amounts of a plain entry result of a race that was run, read at once as the
// card keeps them (an amount not given is -1) in the lanes of values; false for any other record.
[[gnu::target("avx2"), gnu::always_inline]] inline bool wide_entry_result(
    const plain::DigitVectors& d, const plain::DecimalVectors& v, const char* line,
    __m128i& values) {
    static_assert(RESULT_AMOUNTS == 3 && layout::ENTRY_AMOUNTS_FIRST == plain::WORD + 1 &&
                  layout::ENTRY_AMOUNT_WIDTH == plain::WORD);
    if (plain::word_at(line) == FINISH_NOT_GIVEN) return false;
    __m128i read;
    __m128i not_given;
    if (plain::word_and_three_decimals(d, v, line, read, not_given) != 0) return false;
    values = _mm_or_si128(read, not_given);
    return true;
}

// Reading takes the value as it is.
template <FieldId id>
constexpr bool taken_as_read(int32_t value) {
    int32_t taken = value;
    return schema::take<id>(taken) && taken == value;
}

// What wide_entry_result gives: a finish of up to eight digits, amounts of up to seven or -1.
static_assert(taken_as_read<FieldId::FINISH_POSITION>(0) &&
                  taken_as_read<FieldId::FINISH_POSITION>(99'999'999) &&
                  taken_as_read<FieldId::RESULT_AMOUNT>(-1) &&
                  taken_as_read<FieldId::RESULT_AMOUNT>(0) &&
                  taken_as_read<FieldId::RESULT_AMOUNT>(9'999'999),
              "a plain entry result is to be taken here");
#endif

// The finish and amounts of the next record, an entry result, as the record gives them.
bool Reader::entry_result_numbers(int32_t& finish, int32_t (&hundredths)[RESULT_AMOUNTS]) {
    util::TextView content;
    // A plain record in the writer's layout has each of its bytes read as part of a number, so
    // none is a line end: it needs no search for one.
    static_assert(layout::ENTRY_RESULT_WIDTH ==
                  layout::ENTRY_AMOUNTS_FIRST - 1 + RESULT_AMOUNTS * layout::ENTRY_AMOUNT_WIDTH);
    const bool of_width = line_of_width(layout::ENTRY_RESULT_WIDTH, content);
    record::Decimal amounts[RESULT_AMOUNTS];
    if (of_width && plain_result_numbers(content, &finish, amounts, layout::ENTRY_AMOUNTS_FIRST,
                                         layout::ENTRY_AMOUNT_WIDTH))
        take_line(content);
    else if (!next_record(content) ||
             !result_numbers(content, &finish, amounts, layout::ENTRY_AMOUNTS_FIRST,
                             layout::ENTRY_AMOUNT_WIDTH))
        return false;
    for (int32_t n = 0; n < RESULT_AMOUNTS; ++n)
        hundredths[n] = amounts[n].negative ? MISSING : amounts[n].hundredths;
    return true;
}

// Entry amounts of 0.00 are kept as 0; only negative ones are not given.
bool Reader::read_entry_result(int32_t slot) {
    int32_t finish = 0;
    int32_t hundredths[RESULT_AMOUNTS];
    if (!entry_result_numbers(finish, hundredths) ||
        !schema::take<FieldId::FINISH_POSITION>(finish))
        return false;
    for (int32_t& amount : hundredths)
        if (!schema::take<FieldId::RESULT_AMOUNT>(amount)) return false;
    int32_t* const cells = cells_of(RACE_CARD, slot, 1);
    cell_at<FieldId::FINISH_POSITION>(cells) = finish;
    static_assert(RESULT_AMOUNTS == 3);
    cell_at<FieldId::RESULT_AMOUNT, 1>(cells) = hundredths[0];
    cell_at<FieldId::RESULT_AMOUNT, 2>(cells) = hundredths[1];
    cell_at<FieldId::RESULT_AMOUNT, 3>(cells) = hundredths[2];
    return true;
}

// Race amounts are given only when above zero: 0.00 reads back as not given.
bool Reader::read_race_result() {
    util::TextView content;
    record::Decimal amounts[RESULT_AMOUNTS];
    int32_t hundredths[RESULT_AMOUNTS];
    constexpr schema::Field race_amount = schema::field(FieldId::RACE_RESULT_AMOUNT);
    if (!next_record(content) ||
        !result_numbers(content, nullptr, amounts, race_amount.first, race_amount.width) ||
        !take_amounts<FieldId::RACE_RESULT_AMOUNT>(false, amounts, hundredths))
        return false;
    for (int32_t n = 1; n <= RESULT_AMOUNTS; ++n)
        RACE_CARD.RACE_RESULT_AMOUNT(n) = hundredths[n - 1];
    return true;
}

// The post positions missing from the file follow the filled slots, scratched.
void append_missing_post_positions(int32_t filled) {
    RaceCard& card = RACE_CARD;
    int32_t m = filled;
    for (int32_t p = 1; p <= ENTRY_SLOTS; ++p) {
        if (card.FILE_SLOT(p) != MISSING) continue;
        m = m + 1;
        if (m > ENTRY_SLOTS) continue;
        card.POST_POSITION(m) = p;
        card.set_scratched(m, true);
    }
}

bool Reader::read_pacelines(int32_t slot, int32_t count) {
    for (int32_t k = 1; k <= count; ++k) {
        util::TextView record;
        int32_t date = 0;
        int32_t numbers[PACELINE_RUN.count];
        const bool plain =
            paceline_of_width(record) && plain_paceline_numbers(record.data(), date, numbers) == 0;
        if (!read_paceline(slot, k, plain, record, date, numbers)) return false;
    }
    return true;
}

#if defined(DORB_WIDE_VECTORS)
// Whether reading takes every value of the run as it fits its columns, with no test of its own.
template <Run run>
constexpr bool takes_as_it_fits() {
    for (const Place& place : layout::places_of<run>()) {
        const schema::Field f = schema::field(place.id);
        if (schema::kept_of(f).lowest != schema::fits(f).lowest ||
            schema::kept_of(f).highest != schema::fits(f).highest)
            return false;
    }
    return true;
}

// Value n of the lanes of wide_paceline_vectors.
template <std::size_t n>
[[gnu::target("avx2"), gnu::always_inline]] inline int32_t lane_of(const __m128i (&values)[3]) {
    return _mm_extract_epi32(values[n / 4], n % 4);
}

// A plain paceline of the writer's width into its cells, each value straight from its lane.
// Spelt out rather than folded in a lambda: a lambda would not be compiled for the vectors.
template <std::size_t... n>
[[gnu::target("avx2"), gnu::always_inline]] inline void store_wide_paceline(
    int32_t* cells, const char* line, const __m128i (&values)[3], std::index_sequence<n...>) {
    static_assert(takes_as_it_fits<PACELINE_RUN>(), "a paceline's numbers are to be taken here");
    constexpr auto places = layout::places_of<PACELINE_RUN>();
    ((cell_at<places[n].id, places[n].n>(cells) = lane_of<n>(values)), ...);
    cell_at<FieldId::PL_DATE>(cells) = lane_of<PACELINE_RUN.count>(values);
    // The track packed as GET_TRACK_ID packs it: the gap's last byte and the code read as one
    // word, the first byte most significant, the gap's then dropped.
    static_assert(TRACK_LENGTH == 3);
    uint32_t word = 0;
    std::memcpy(&word, line + layout::PL_TRACK_FIRST - 2, sizeof word);
    if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap32(word);
    cell_at<FieldId::PL_TRACK>(cells) = track_id_of_packed(word & 0xFFFFFFu);
}

// The vectors an entry and its pacelines and result are read with.
struct EntryVectors {
    PacelineVectors pacelines;
    plain::DecimalVectors decimals;
    plain::FieldVectors entry_numbers;
    __m256i entry_order;
};

// As PlainEntryNumbers, with the vectors (called: code not compiled for the vectors reads the
// entry).
struct WideEntryNumbers {
    const EntryVectors& vectors;
    [[gnu::target("avx2")]] uint64_t operator()(const char* line, int32_t& post,
                                                int32_t (&numbers)[ENTRY_RUN.count]) const {
        return wide_entry_numbers(vectors.pacelines.digits, vectors.entry_numbers,
                                  vectors.entry_order, line, post, numbers);
    }
    // The morning line and final odds at once, each as plain_hundredths reads it.
    [[gnu::target("avx2")]] bool added(util::TextView line,
                                       Added<schema::Record::entry>& values) const {
        constexpr auto ids = layout::ADDED_NUMBERS<schema::Record::entry>;
        static_assert(ids.size() == 2 && hundredths_in_a_word<ids[0]>() &&
                      hundredths_in_a_word<ids[1]>());
        constexpr int32_t end =
            std::max(last_column_of(schema::field(ids[0])), last_column_of(schema::field(ids[1])));
        if (line.size() < static_cast<std::size_t>(end)) return false;
        const uint64_t first = hundredths_word<ids[0]>(line);
        const uint64_t second = hundredths_word<ids[1]>(line);
        // Most often neither is known.
        constexpr uint64_t NOT_KNOWN = plain::word_of("   -1.00");
        if (first == NOT_KNOWN && second == NOT_KNOWN) {
            values = {MISSING, MISSING};
            return true;
        }
        const __m128i pair =
            _mm_set_epi64x(static_cast<int64_t>(second), static_cast<int64_t>(first));
        __m128i read;
        __m128i not_given;
        // Both words twice, so that every lane is a decimal.
        if (plain::words_of_decimals<0b1111>(vectors.pacelines.digits, vectors.decimals,
                                             _mm256_broadcastsi128_si256(pair), read,
                                             not_given) != 0)
            return false;
        read = _mm_or_si128(read, not_given);
        values[0] = _mm_cvtsi128_si32(read);
        values[1] = _mm_extract_epi32(read, 1);
        return true;
    }
};

// As read_pacelines then read_entry_result. The plain pacelines of the writer's width are read
// first in a loop without a call, so that the vectors stay made; from the first other one on,
// each is read as read_paceline reads it. A plain entry result of a race that was run is read
// with the same vectors, any other as read_entry_result reads it.
[[gnu::target("avx2"), gnu::always_inline]] inline bool Reader::read_wide_entry_rest(
    const EntryVectors& v, int32_t slot, int32_t count) {
    const PacelineVectors& vectors = v.pacelines;
    int32_t k = 1;
    int32_t* cells = cells_of(RACE_CARD, slot, 1);
    // A line end elsewhere than the numbers read is found by the reading itself.
    for (util::TextView record; k <= count && line_of_width(layout::PACELINE_WIDTH, record);
         ++k, cells += ENTRY_SLOTS) {
        __m128i values[3];
        if (wide_paceline_vectors(vectors, record.data(), values) != 0) break;
        unread = record.end() + 1;
        store_wide_paceline(cells, record.data(), values,
                            std::make_index_sequence<PACELINE_RUN.count>());
    }
    records_asked += k - 1;  // as take_line counts each
    for (; k <= count; ++k) {
        util::TextView record;
        int32_t date = 0;
        int32_t numbers[PACELINE_RUN.count];
        const bool plain =
            paceline_of_width(record) && wide_paceline_fields(record.data(), date, numbers) == 0;
        if (!read_paceline(slot, k, plain, record, date, numbers)) return false;
    }
    util::TextView content;
    __m128i result;
    if (!line_of_width(layout::ENTRY_RESULT_WIDTH, content) ||
        !wide_entry_result(vectors.digits, v.decimals, content.data(), result))
        return read_entry_result(slot);
    take_line(content);
    static_assert(RESULT_AMOUNTS == 3);
    int32_t* const first = cells_of(RACE_CARD, slot, 1);
    cell_at<FieldId::FINISH_POSITION>(first) = _mm_cvtsi128_si32(result);
    cell_at<FieldId::RESULT_AMOUNT, 1>(first) = _mm_extract_epi32(result, 1);
    cell_at<FieldId::RESULT_AMOUNT, 2>(first) = _mm_extract_epi32(result, 2);
    cell_at<FieldId::RESULT_AMOUNT, 3>(first) = _mm_extract_epi32(result, 3);
    return true;
}

[[gnu::target("avx2")]] bool Reader::read_wide_entries(int32_t first, int32_t last) {
    constexpr std::size_t width = ENTRY_RUN.width;
    EntryVectors vectors{paceline_vectors(), plain::decimal_vectors(),
                         plain::field_vectors<width, width, width, width>(),
                         plain::quad_order<width>()};
    plain::hold(vectors.pacelines.digits);
    plain::hold(vectors.pacelines.numbers);
    plain::hold(vectors.pacelines.order);
    plain::hold(vectors.pacelines.blanks);
    plain::hold(vectors.pacelines.line_ends);
    plain::hold(vectors.decimals);
    plain::hold(vectors.entry_numbers);
    plain::hold(vectors.entry_order);
    for (int32_t slot = first; slot <= last; ++slot) {
        if (!read_entry(slot, WideEntryNumbers{vectors})) return false;
        // Counted once: the stores of each paceline could otherwise be the count's.
        const int32_t pacelines = RACE_CARD.PACELINE_COUNT(slot);
        if (!read_wide_entry_rest(vectors, slot, pacelines)) return false;
    }
    return true;
}
#endif

bool Reader::read_entries(int32_t first, int32_t last) {
#if defined(DORB_WIDE_VECTORS)
    if (plain::WIDE) return read_wide_entries(first, last);
#endif
    for (int32_t slot = first; slot <= last; ++slot) {
        if (!read_entry(slot, PlainEntryNumbers{})) return false;
        // Counted once: the stores of each paceline could otherwise be the count's.
        const int32_t pacelines = RACE_CARD.PACELINE_COUNT(slot);
        if (!read_pacelines(slot, pacelines) || !read_entry_result(slot)) return false;
    }
    return true;
}

// The horses scratched on the field screen, after the race result of a file saved there: in
// the slots after the running entries, scratched, their data kept.
bool Reader::read_field_screen_scratches(int32_t& filled) {
    while (unread != file_end) {
        if (filled == ENTRY_SLOTS || !read_entries(filled + 1, filled + 1)) return false;
        ++filled;
        RACE_CARD.set_scratched(filled, true);
    }
    return true;
}

bool Reader::read_card() {
    if (!read_header()) return false;
    RaceCard& card = RACE_CARD;
    if (!read_entries(1, card.ENTRY_COUNT) || !read_race_result()) return false;
    int32_t filled = card.ENTRY_COUNT;
    if (card.FIELD_SCREEN_POST != 0 && !read_field_screen_scratches(filled)) return false;
    append_missing_post_positions(filled);
    return true;
}

bool Reader::read_whole_file(int32_t unit) {
    const int64_t size = util::size_when_opened(unit);
    if (size < 0 || size > LARGEST_RACE_FILE) return false;
    // As many bytes as the file holds: one read, without a second to find its end. A file that
    // grows meanwhile is read as it was.
    std::size_t read = 0;
    if (util::read_rest(unit, std::span<char>(file_bytes, static_cast<std::size_t>(size)), read) !=
        util::IoStatus::ok) {
        records_asked = 1;  // the first record is the one that could not be read
        return false;
    }
    unread = file_bytes;
    file_end = file_bytes + read;
    return true;
}

}  // namespace

void READ_FILE(int32_t& result, int32_t unit, util::TextView name) {
    if (util::open_file(unit, name, util::FileMode::read_existing) != util::IoStatus::ok) {
        result = -1;
        return;
    }
    int32_t status = 0;
    DATA_INITIALIZATION(status);
    Reader reader;
    result = reader.read_whole_file(unit) && reader.read_card() ? 0 : 1;
    last_line = reader.records_asked;
    util::close_file(unit);
}

int32_t last_record_line() {
    return last_line;
}

}  // namespace dorb::card
