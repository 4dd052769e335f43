#pragma once
// Every field of every race-file record, declared once: its record, columns and width, the entry
// columns that hold it on the card, its legal range, what a race file may hold there, its
// not-known value and how it is shown and edited. The race file's reader and writer, the card's
// entry columns and the checks of keyed, imported and charted values all read this table.
//
// A column added to a record goes after its last field, marked added: a line that stops before
// the added fields, or holds only blanks there, reads them as not known, so a file written before
// they existed still loads and a reader of the earlier layout still reads every new file.

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <string_view>

#include "card/card_dimensions.h"
#include "card/labels.h"

namespace dorb::card::schema {

enum class Record : uint8_t { header, entry, paceline, entry_result, race_result, card_only };

enum class Form : uint8_t {
    integer,     // right-aligned whole number
    hundredths,  // fixed point with two decimals, held as hundredths; -1 written -1.00
    text,        // blank-padded characters
    track_code,  // a track abbreviation, held packed
};

// How a screen shows and edits the field: the editor of that kind.
enum class Kind : uint8_t {
    none,  // kept by the program, never keyed
    name,
    track,
    value,
    money,
    date,
    time,
    lengths,
    distance,
    race_class,
    age_group,
    sex,
    track_condition,
};

// What reading a race file makes of a number below the lowest the field keeps.
enum class Below : uint8_t {
    refused,                // the record is refused
    refused_but_not_known,  // refused, unless it is the not-known value
    not_known,              // read as not known
};

struct Range {
    int32_t lowest = std::numeric_limits<int32_t>::min();
    int32_t highest = std::numeric_limits<int32_t>::max();
    constexpr bool holds(int32_t value) const { return value >= lowest && value <= highest; }
    constexpr bool operator==(const Range&) const = default;
};

inline constexpr Range ANY{};

// The lowest to the highest code of a list kind.
template <typename Table>
constexpr Range codes_of(const Table& table) {
    const auto [lowest, highest] = std::minmax_element(table.codes.begin(), table.codes.end());
    return {*lowest, *highest};
}

enum class FieldId : uint8_t {
    TODAY_TRACK,
    TODAY_DATE,
    RACE_NUMBER,
    TODAY_DISTANCE,
    TODAY_CLASS,
    TODAY_PRICE,
    ENTRY_COUNT,
    PROGRAM_ENTRIES,
    AGE_GROUP,
    ENTRY_BEING_KEYED,
    POST_POSITION,
    ENTRY_NAME,
    TODAY_WEIGHT,
    ENTRY_SEX,
    ENTRY_AGE,
    RECORD_STARTS,
    RECORD_WINS,
    RECORD_PLACES,
    RECORD_SHOWS,
    RECORD_EARNINGS,
    FAVORITE_STREAK,
    PACELINE_COUNT,
    JOCKEY,
    TRAINER,
    MORNING_LINE,
    FINAL_ODDS,
    PL_DATE,
    PL_TRACK,
    PL_DISTANCE,
    PL_CONDITION,
    PL_CLASS,
    PL_PRICE,
    PL_WEIGHT,
    PL_BREAK_CALL,
    PL_STRETCH_CALL,
    PL_FINISH_CALL,
    PL_LENGTHS,
    PL_TIME,
    PL_SPEED_INDEX,
    FINISH_POSITION,
    RESULT_AMOUNT,
    RACE_RESULT_AMOUNT,
    PREDICTION_SCORE,
    FILE_SLOT,
    SCRATCHED,
};

struct Field {
    FieldId id;
    Record record;
    int32_t first = 0;    // first column in the record; 0 for a field held on the card only
    int32_t width = 0;    // of one value
    int32_t repeats = 1;  // values side by side, in the record and in the entry columns
    Form form = Form::integer;
    bool added = false;  // after the record's first layout: see above
    int32_t column = 0;  // first entry column; 0 for a field of the race as a whole
    Range legal = ANY;   // what keying, an import or a result chart may give it
    Range kept = ANY;    // what a race file may hold, besides what fits the field
    Below below = Below::refused;
    int32_t not_known = MISSING;
    Kind kind = Kind::none;
    std::string_view label = {};
};

// 9:59.4, the longest time the time editor holds; thousandths of a length the lengths editor
// holds beyond its whole lengths.
inline constexpr int32_t LONGEST_TIME =
    9 * HUNDREDTHS_PER_MINUTE + 59 * HUNDREDTHS_PER_SECOND + 4 * HUNDREDTHS_PER_FIFTH;
inline constexpr int32_t FARTHEST_BEHIND = MAX_WHOLE_LENGTHS + 3 * HUNDREDTHS_PER_QUARTER;
// 999.99 to one dollar, in hundredths: longer than any tote board shows.
inline constexpr int32_t LONGEST_ODDS = 99'999;

using enum FieldId;
using enum Record;

// One row per field, in the order of FieldId.
inline constexpr Field FIELDS[] = {
    // The race header, "(A3,6I12)" and then the added columns.
    {.id = TODAY_TRACK,
     .record = header,
     .first = 1,
     .width = 3,
     .form = Form::text,
     .kind = Kind::track,
     .label = "track"},
    {.id = TODAY_DATE,
     .record = header,
     .first = 4,
     .width = 12,
     .kind = Kind::date,
     .label = "date"},
    {.id = RACE_NUMBER,
     .record = header,
     .first = 16,
     .width = 12,
     .legal = {1, 99},
     .kind = Kind::value,
     .label = "race number"},
    {.id = TODAY_DISTANCE,
     .record = header,
     .first = 28,
     .width = 12,
     .legal = codes_of(DISTANCE_TABLE),
     .kind = Kind::distance,
     .label = "distance"},
    {.id = TODAY_CLASS,
     .record = header,
     .first = 40,
     .width = 12,
     .legal = codes_of(CLASS_TABLE),
     .kind = Kind::race_class,
     .label = "class"},
    {.id = TODAY_PRICE,
     .record = header,
     .first = 52,
     .width = 12,
     .legal = {0, 999'999},
     .kind = Kind::value,
     .label = "price"},
    // Written as the entries that follow: the running ones.
    {.id = ENTRY_COUNT,
     .record = header,
     .first = 64,
     .width = 12,
     .legal = {1, ENTRY_SLOTS},
     .kept = {0, ENTRY_SLOTS},
     .kind = Kind::value,
     .label = "entries"},
    {.id = PROGRAM_ENTRIES,
     .record = header,
     .first = 76,
     .width = 12,
     .added = true,
     .kept = {MISSING, ENTRY_SLOTS},
     .label = "entries in the program"},
    {.id = AGE_GROUP,
     .record = header,
     .first = 88,
     .width = 12,
     .added = true,
     .legal = codes_of(AGE_GROUP_TABLE),
     .kept = codes_of(AGE_GROUP_TABLE),
     .below = Below::refused_but_not_known,
     .kind = Kind::age_group,
     .label = "ages"},
    {.id = ENTRY_BEING_KEYED,
     .record = header,
     .first = 100,
     .width = 12,
     .added = true,
     .kept = {0, ENTRY_SLOTS},
     .not_known = 0,
     .label = "entry being keyed"},

    // An entry, "(I3,2x,A18,2x,15I7)".
    {.id = POST_POSITION,
     .record = entry,
     .first = 1,
     .width = 3,
     .column = 1,
     .legal = {1, ENTRY_SLOTS},
     .kept = {1, ENTRY_SLOTS},
     .label = "post position"},
    {.id = ENTRY_NAME,
     .record = entry,
     .first = 6,
     .width = NAME_LENGTH,
     .form = Form::text,
     .kind = Kind::name,
     .label = "name"},
    {.id = TODAY_WEIGHT,
     .record = entry,
     .first = 26,
     .width = 7,
     .column = 2,
     .legal = {100, 999},
     .kind = Kind::value,
     .label = "weight"},
    {.id = ENTRY_SEX,
     .record = entry,
     .first = 33,
     .width = 7,
     .column = 3,
     .legal = codes_of(SEX_TABLE),
     .kind = Kind::sex,
     .label = "sex"},
    {.id = ENTRY_AGE,
     .record = entry,
     .first = 40,
     .width = 7,
     .column = 4,
     .legal = {2, 99},
     .kind = Kind::value,
     .label = "age"},
    {.id = RECORD_STARTS,
     .record = entry,
     .first = 47,
     .width = 7,
     .repeats = RECORD_YEARS,
     .column = 7,
     .legal = {0, 99},
     .kind = Kind::value,
     .label = "starts"},
    {.id = RECORD_WINS,
     .record = entry,
     .first = 61,
     .width = 7,
     .repeats = RECORD_YEARS,
     .column = 9,
     .legal = {0, 99},
     .kind = Kind::value,
     .label = "wins"},
    {.id = RECORD_PLACES,
     .record = entry,
     .first = 75,
     .width = 7,
     .repeats = RECORD_YEARS,
     .column = 11,
     .legal = {0, 99},
     .kind = Kind::value,
     .label = "places"},
    {.id = RECORD_SHOWS,
     .record = entry,
     .first = 89,
     .width = 7,
     .repeats = RECORD_YEARS,
     .column = 13,
     .legal = {0, 99},
     .kind = Kind::value,
     .label = "shows"},
    {.id = RECORD_EARNINGS,
     .record = entry,
     .first = 103,
     .width = 7,
     .repeats = RECORD_YEARS,
     .column = 15,
     .legal = {0, 9'999'999},
     .kind = Kind::value,
     .label = "earnings"},
    {.id = FAVORITE_STREAK,
     .record = entry,
     .first = 117,
     .width = 7,
     .column = 5,
     .legal = {0, PACELINES},
     .kind = Kind::value,
     .label = "races as favourite"},
    {.id = PACELINE_COUNT,
     .record = entry,
     .first = 124,
     .width = 7,
     .column = 6,
     .legal = {0, PACELINES},
     .kept = {MISSING, PACELINES},
     .label = "pacelines"},
    // Added: the riders' and trainers' names "Last, First M", then the odds to one dollar.
    {.id = JOCKEY,
     .record = entry,
     .first = 133,
     .width = PERSON_NAME_LENGTH,
     .form = Form::text,
     .added = true,
     .kind = Kind::name,
     .label = "jockey"},
    {.id = TRAINER,
     .record = entry,
     .first = 159,
     .width = PERSON_NAME_LENGTH,
     .form = Form::text,
     .added = true,
     .kind = Kind::name,
     .label = "trainer"},
    {.id = MORNING_LINE,
     .record = entry,
     .first = 183,
     .width = 7,
     .form = Form::hundredths,
     .added = true,
     .column = 154,
     .legal = {0, LONGEST_ODDS},
     .kept = {0, LONGEST_ODDS},
     .below = Below::refused_but_not_known,
     .kind = Kind::money,
     .label = "morning line"},
    {.id = FINAL_ODDS,
     .record = entry,
     .first = 190,
     .width = 7,
     .form = Form::hundredths,
     .added = true,
     .column = 155,
     .legal = {0, LONGEST_ODDS},
     .kept = {0, LONGEST_ODDS},
     .below = Below::refused_but_not_known,
     .kind = Kind::money,
     .label = "final odds"},

    // A paceline, "(I10,2x,A3,12I6)" with eleven values; its columns hold one value a paceline.
    {.id = PL_DATE,
     .record = paceline,
     .first = 1,
     .width = 10,
     .column = 27,
     .kind = Kind::date,
     .label = "date"},
    {.id = PL_TRACK,
     .record = paceline,
     .first = 13,
     .width = TRACK_LENGTH,
     .form = Form::track_code,
     .column = 17,
     .kind = Kind::track,
     .label = "track"},
    {.id = PL_DISTANCE,
     .record = paceline,
     .first = 16,
     .width = 6,
     .column = 37,
     .legal = codes_of(DISTANCE_TABLE),
     .kind = Kind::distance,
     .label = "distance"},
    {.id = PL_CONDITION,
     .record = paceline,
     .first = 22,
     .width = 6,
     .column = 47,
     .legal = codes_of(TRACK_CONDITION_TABLE),
     .kind = Kind::track_condition,
     .label = "track condition"},
    {.id = PL_CLASS,
     .record = paceline,
     .first = 28,
     .width = 6,
     .column = 57,
     .legal = codes_of(CLASS_TABLE),
     .kind = Kind::race_class,
     .label = "class"},
    {.id = PL_PRICE,
     .record = paceline,
     .first = 34,
     .width = 6,
     .column = 67,
     .legal = {0, 999'999},
     .kind = Kind::value,
     .label = "price"},
    {.id = PL_WEIGHT,
     .record = paceline,
     .first = 40,
     .width = 6,
     .column = 77,
     .legal = {100, 999},
     .kind = Kind::value,
     .label = "weight"},
    {.id = PL_BREAK_CALL,
     .record = paceline,
     .first = 46,
     .width = 6,
     .column = 87,
     .legal = {1, ENTRY_SLOTS},
     .kind = Kind::value,
     .label = "break call"},
    {.id = PL_STRETCH_CALL,
     .record = paceline,
     .first = 52,
     .width = 6,
     .column = 97,
     .legal = {1, ENTRY_SLOTS},
     .kind = Kind::value,
     .label = "stretch call"},
    {.id = PL_FINISH_CALL,
     .record = paceline,
     .first = 58,
     .width = 6,
     .column = 107,
     .legal = {1, ENTRY_SLOTS},
     .kind = Kind::value,
     .label = "finish call"},
    {.id = PL_LENGTHS,
     .record = paceline,
     .first = 64,
     .width = 6,
     .column = 117,
     .legal = {0, FARTHEST_BEHIND},
     .kind = Kind::lengths,
     .label = "lengths"},
    {.id = PL_TIME,
     .record = paceline,
     .first = 70,
     .width = 6,
     .column = 127,
     .legal = {1, LONGEST_TIME},
     .kind = Kind::time,
     .label = "time"},
    {.id = PL_SPEED_INDEX,
     .record = paceline,
     .first = 76,
     .width = 6,
     .column = 137,
     .legal = {1, 999},
     .kind = Kind::value,
     .label = "speed index"},

    // An entry's result, "(I8,3F8.2)", and the race's, "(3F10.2)": read in free form too, so
    // that they can be keyed by hand. A negative amount reads as not known.
    {.id = FINISH_POSITION,
     .record = entry_result,
     .first = 1,
     .width = 8,
     .column = 148,
     .legal = {0, 99},
     .kind = Kind::value,
     .label = "finish"},
    {.id = RESULT_AMOUNT,
     .record = entry_result,
     .first = 9,
     .width = 8,
     .repeats = RESULT_AMOUNTS,
     .form = Form::hundredths,
     .column = 149,
     .kept = {0, ANY.highest},
     .below = Below::not_known,
     .kind = Kind::money,
     .label = "payoff"},
    {.id = RACE_RESULT_AMOUNT,
     .record = race_result,
     .first = 1,
     .width = 10,
     .repeats = RESULT_AMOUNTS,
     .form = Form::hundredths,
     .kept = {0, ANY.highest},
     .below = Below::not_known,
     .kind = Kind::money,
     .label = "race payoff"},

    // Entry columns of the program's own.
    {.id = PREDICTION_SCORE, .record = card_only, .column = 147},
    // Indexed by post position, not by slot.
    {.id = FILE_SLOT, .record = card_only, .column = 152},
    {.id = SCRATCHED, .record = card_only, .column = 153},
};

constexpr const Field& field(FieldId id) {
    return FIELDS[static_cast<std::size_t>(id)];
}

// Entry columns the field takes: one group of pacelines for each value of a paceline.
constexpr int32_t columns_of(const Field& f) {
    if (f.column == 0) return 0;
    return f.record == paceline ? f.repeats * PACELINES : f.repeats;
}

constexpr int32_t column_of(FieldId id) {
    return field(id).column;
}

constexpr int32_t last_column_of(const Field& f) {
    return f.first + f.repeats * f.width - 1;
}

// The whole numbers from -(10^negative_digits - 1) to 10^digits - 1, as far as int32 goes.
constexpr Range of_digits(int32_t negative_digits, int32_t digits) {
    const auto power = [](int32_t n) {
        int64_t p = 1;
        for (int32_t d = 0; d < n && p <= std::numeric_limits<int32_t>::max(); ++d) p *= 10;
        return p;
    };
    return {static_cast<int32_t>(
                std::max<int64_t>(1 - power(negative_digits), std::numeric_limits<int32_t>::min())),
            static_cast<int32_t>(
                std::min<int64_t>(power(digits) - 1, std::numeric_limits<int32_t>::max()))};
}

// What the writer can put back in the field (anything else it writes as asterisks): a sign takes
// a place, the point another.
constexpr Range fits(const Field& f) {
    if (f.form == Form::hundredths) return of_digits(f.width - 2, f.width - 1);
    return of_digits(f.width - 1, f.width);
}

// What reading a race file keeps in the field: what it may hold and what fits there.
constexpr Range kept_of(const Field& f) {
    const Range holds = fits(f);
    return {std::max(f.kept.lowest, holds.lowest), std::min(f.kept.highest, holds.highest)};
}

// As reading a race file takes value for the field: false when the record is to be refused,
// else true with value as the card keeps it. The bounds are the field's, known when compiled.
template <FieldId id>
constexpr bool take(int32_t& value) {
    constexpr Field f = field(id);
    constexpr Range kept = kept_of(f);
    if (value > kept.highest) return false;
    if (value >= kept.lowest) return true;
    if constexpr (f.below == Below::refused_but_not_known) return value == f.not_known;
    if constexpr (f.below == Below::not_known) value = f.not_known;
    return f.below == Below::not_known;
}

// What keying, an import or a result chart may give the field: never more than a race file keeps.
constexpr Range legal_of(FieldId id) {
    const Range kept = kept_of(field(id));
    const Range legal = field(id).legal;
    return {std::max(legal.lowest, kept.lowest), std::min(legal.highest, kept.highest)};
}

constexpr bool is_legal(FieldId id, int32_t value) {
    return legal_of(id).holds(value);
}

// The card's entry columns: every field's, side by side from column 1.
inline constexpr int32_t ENTRY_COLUMNS = [] {
    int32_t last = 0;
    for (const Field& f : FIELDS) last = std::max(last, f.column + columns_of(f) - 1);
    return last;
}();

namespace check {

constexpr bool rows_in_order() {
    for (std::size_t n = 0; n < std::size(FIELDS); ++n)
        if (static_cast<std::size_t>(FIELDS[n].id) != n) return false;
    return true;
}

constexpr bool columns_taken_once() {
    std::array<int32_t, ENTRY_COLUMNS + 1> taken{};
    for (const Field& f : FIELDS)
        for (int32_t c = f.column; c < f.column + columns_of(f); ++c) ++taken[c];
    return std::all_of(taken.begin() + 1, taken.end(), [](int32_t n) { return n == 1; });
}

// Within each record the fields follow one another without overlapping, the added ones last.
constexpr bool records_laid_out() {
    for (const Field& f : FIELDS) {
        if (f.record == card_only) continue;
        if (f.first < 1 || f.width < 1) return false;
        for (const Field& g : FIELDS)
            if (&g != &f && g.record == f.record && g.first >= f.first &&
                (g.first <= last_column_of(f) || (f.added && !g.added)))
                return false;
    }
    return true;
}

}  // namespace check

static_assert(check::rows_in_order(), "FIELDS must follow the order of FieldId");
static_assert(check::columns_taken_once(), "every entry column must belong to one field");
static_assert(check::records_laid_out(), "a record's fields must not overlap");

}  // namespace dorb::card::schema
