#pragma once
// The race file's records as its writer and reader lay them out, worked out from the table of its
// fields: record widths, and the runs of integer fields of one width that are read in one go.

#include <algorithm>
#include <array>
#include <cstdint>

#include "card/race_file_schema.h"
#include "util/text.h"

namespace dorb::card::layout {

using schema::Field;
using schema::FieldId;
using schema::FIELDS;
using schema::Record;

// The last column of the record's fields: of its first layout alone, or with the added ones.
constexpr int32_t width_of(Record record, bool with_added) {
    int32_t last = 0;
    for (const Field& f : FIELDS)
        if (f.record == record && (with_added || !f.added))
            last = last_column_of(f) > last ? last_column_of(f) : last;
    return last;
}

// Integer fields of one width side by side in a record, count values in all.
struct Run {
    int32_t first = 0;
    int32_t width = 0;
    int32_t count = 0;
};

// The run that starts with the given field: the fields that follow it without a gap, of its form
// and width, and added or not as it is.
constexpr Run run_from(FieldId id) {
    const Field& start = schema::field(id);
    Run run{start.first, start.width, 0};
    for (bool found = true; found;) {
        found = false;
        for (const Field& f : FIELDS)
            if (f.record == start.record && f.form == start.form && f.width == start.width &&
                f.added == start.added && f.first == run.first + run.count * run.width) {
                run.count += f.repeats;
                found = true;
            }
    }
    return run;
}

// The first column of the record's added fields; past its first layout when it has none.
constexpr int32_t added_first(Record record) {
    for (const Field& f : FIELDS)
        if (f.record == record && f.added) return f.first;
    return width_of(record, false) + 1;
}

constexpr std::size_t count_of(Record record, bool added, bool text) {
    std::size_t count = 0;
    for (const Field& f : FIELDS)
        if (f.record == record && f.added == added && (f.form == schema::Form::text) == text)
            ++count;
    return count;
}

template <std::size_t count>
constexpr std::array<FieldId, count> ids_of(Record record, bool added, bool text) {
    std::array<FieldId, count> ids{};
    std::size_t n = 0;
    for (const Field& f : FIELDS)
        if (f.record == record && f.added == added && (f.form == schema::Form::text) == text)
            ids[n++] = f.id;
    return ids;
}

// The record's added numbers (one value each), in the order of the table.
template <Record record>
inline constexpr auto ADDED_NUMBERS = ids_of<count_of(record, true, false)>(record, true, false);

// The record's texts, of its first layout and added.
template <Record record>
inline constexpr auto TEXTS = ids_of<count_of(record, false, true)>(record, false, true);
template <Record record>
inline constexpr auto ADDED_TEXTS = ids_of<count_of(record, true, true)>(record, true, true);

template <std::size_t count>
constexpr std::size_t index_of(const std::array<FieldId, count>& ids, FieldId id) {
    for (std::size_t n = 0; n < count; ++n)
        if (ids[n] == id) return n;
    return count;
}

// The value at a place of a run: value n (from 1) of the field.
struct Place {
    FieldId id;
    int32_t n;
};

template <Run run>
constexpr std::array<Place, run.count> places_of() {
    std::array<Place, run.count> places{};
    for (const Field& f : FIELDS)
        for (int32_t n = 1; n <= f.repeats; ++n) {
            const int32_t at = f.first + (n - 1) * f.width - run.first;
            if (f.width == run.width && at >= 0 && at < run.count * run.width &&
                at % run.width == 0)
                places[static_cast<std::size_t>(at / run.width)] = {f.id, n};
        }
    return places;
}

// The place of the field's first value in a run.
constexpr std::size_t place_of(const Run& run, FieldId id) {
    return static_cast<std::size_t>((schema::field(id).first - run.first) / run.width);
}

// Header "(A3,6I12)": track, date, race number, distance, class, price, entry records; then
// the added columns a reader of the fixed ones alone stops before.
inline constexpr int32_t HEADER_WIDTH = width_of(Record::header, false);
inline constexpr int32_t HEADER_FULL_WIDTH = width_of(Record::header, true);
inline constexpr Run HEADER_NUMBERS = run_from(FieldId::TODAY_DATE);
// One number more, written only while the race is on the field screen (the backup then): the post
// highlighted there. Every other file keeps the header above, byte for byte. Such a file holds,
// after the race result, the horses scratched on the field screen with their data, each as a
// running entry is written, so that a scratch can still be taken back after a take-up.
inline constexpr int32_t HEADER_FIELD_POST_FIRST = HEADER_FULL_WIDTH + 1;
inline constexpr int32_t HEADER_FIELD_POST_WIDTH = schema::field(FieldId::ENTRY_BEING_KEYED).width;
inline constexpr int32_t HEADER_WITH_FIELD_POST = HEADER_FULL_WIDTH + HEADER_FIELD_POST_WIDTH;

// Entry "(I3,2x,A18,2x,15I7)": post position, name, then the entry values.
inline constexpr int32_t ENTRY_WIDTH = width_of(Record::entry, false);
inline constexpr int32_t ENTRY_FULL_WIDTH = width_of(Record::entry, true);
inline constexpr int32_t POST_POSITION_WIDTH = schema::field(FieldId::POST_POSITION).width;
inline constexpr int32_t NAME_FIRST = schema::field(FieldId::ENTRY_NAME).first;
inline constexpr Run ENTRY_NUMBERS = run_from(FieldId::TODAY_WEIGHT);

// Paceline "(I10,2x,A3,12I6)" with eleven values written: date, track, distance .. speed index.
inline constexpr int32_t PACELINE_WIDTH = width_of(Record::paceline, false);
inline constexpr int32_t PL_DATE_WIDTH = schema::field(FieldId::PL_DATE).width;
inline constexpr int32_t PL_TRACK_FIRST = schema::field(FieldId::PL_TRACK).first;
inline constexpr Run PL_NUMBERS = run_from(FieldId::PL_DISTANCE);

// Entry result "(I8,3F8.2)" and race result "(3F10.2)".
inline constexpr int32_t ENTRY_RESULT_WIDTH = width_of(Record::entry_result, true);
inline constexpr int32_t FINISH_WIDTH = schema::field(FieldId::FINISH_POSITION).width;
inline constexpr int32_t ENTRY_AMOUNTS_FIRST = schema::field(FieldId::RESULT_AMOUNT).first;
inline constexpr int32_t ENTRY_AMOUNT_WIDTH = schema::field(FieldId::RESULT_AMOUNT).width;
inline constexpr int32_t RACE_RESULT_WIDTH = width_of(Record::race_result, true);
inline constexpr int32_t RACE_AMOUNT_WIDTH = schema::field(FieldId::RACE_RESULT_AMOUNT).width;

// Every record fits a line of the longest.
using Line = util::Text<static_cast<std::size_t>(
    std::max({HEADER_FULL_WIDTH, width_of(Record::entry, true), width_of(Record::paceline, true),
              ENTRY_RESULT_WIDTH, RACE_RESULT_WIDTH}))>;

// First column of the n-th (1-based) field of a run of equal fields.
constexpr int32_t field_first(int32_t run_first, int32_t width, int32_t n) {
    return run_first + (n - 1) * width;
}

}  // namespace dorb::card::layout
