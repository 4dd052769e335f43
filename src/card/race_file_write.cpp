/*
 * Writes the race card held in the shared RACE_CARD to a file as fixed-width records, filling one
 * blank Line for each. WRITE_FILE opens the unit, writes the header, sorts the slots by post, then
 * writes the running entries, the race result and, when the card has a field screen post, the
 * scratched entries that still hold a horse. Number fields are placed by a template that walks the
 * schema table at compile time and asks a callback for each value; texts are placed by field id.
 * Write failures gather in a RecordWriter and reach the caller once, through result.
 */
#include <array>
#include <utility>

#include "card/race_card.h"
#include "card/race_file.h"
#include "card/race_file_layout.h"
#include "card/race_file_schema.h"
#include "card/record_fields.h"
#include "card/track_file.h"
#include "util/file_units.h"
#include "util/tables.h"

namespace dorb::card {

namespace {

using layout::Line;
using schema::Field;
using schema::FieldId;
using schema::Form;

// The unit is borrowed: WRITE_FILE opens it before making the writer and closes it afterwards.
class RecordWriter {
  public:
    explicit RecordWriter(int32_t unit) : unit_(unit) {}
    // A failed record does not stop the others: the file is finished as far as it can be.
    void write(const Line& line, int32_t width) {
        if (util::write_record(unit_, line.sub(1, static_cast<std::size_t>(width))) !=
            util::IoStatus::ok)
            failed_ = true;
    }
    bool failed() const { return failed_; }

  private:
    int32_t unit_;
    // Goes only from false to true, so a later good write cannot hide an earlier failure.
    bool failed_ = false;
};

constexpr bool is_number(const Field& f) {
    return f.form == Form::integer || f.form == Form::hundredths;
}

// Has to be a constant expression because it sizes the array in NUMBERS. Its filter must stay the
// same as the one that fills the array, or the array would overflow or end in empty fields.
template <schema::Record record>
constexpr std::size_t count_numbers() {
    std::size_t count = 0;
    for (const Field& f : schema::FIELDS) count += f.record == record && is_number(f);
    return count;
}

// The number fields of a record, picked from the table once rather than for every record.
template <schema::Record record>
inline constexpr auto NUMBERS = [] {
    std::array<Field, count_numbers<record>()> numbers{};
    std::size_t n = 0;
    for (const Field& f : schema::FIELDS)
        if (f.record == record && is_number(f)) numbers[n++] = f;
    return numbers;
}();

// Every number of the record, value n of field f being value(f, n); its texts are the caller's.
// Each field's place, width and form are known where it is written, and the line is blank.
template <schema::Record record, typename Value>
void put_numbers(Line& line, Value value) {
    // The index travels as a type so that the field is a constant inside put_field: its width can
    // then be a template argument and its form an if constexpr.
    [&]<std::size_t... i>(std::index_sequence<i...>) {
        const auto put_field = [&]<std::size_t index>(std::integral_constant<std::size_t, index>) {
            constexpr Field f = NUMBERS<record>[index];
            // Stops the build if the last repeat of a field would run past the end of the line.
            static_assert(f.first >= 1 &&
                          layout::field_first(f.first, f.width, f.repeats) + f.width - 1 <=
                              static_cast<int32_t>(Line::size()));
            for (int32_t n = 1; n <= f.repeats; ++n) {
                // The integer writer takes the address just past the field's last column: a field
                // at column 5 with width 3 covers columns 5 to 7 and passes data() + 7.
                const int32_t first = layout::field_first(f.first, f.width, n);
                if constexpr (f.form == Form::hundredths)
                    record::put_hundredths(line, first, f.width, value(f, n));
                else
                    record::put_integer_on_blanks<f.width>(line.data() + first - 1 + f.width,
                                                           value(f, n));
            }
        };
        (put_field(std::integral_constant<std::size_t, i>{}), ...);
    }
    (std::make_index_sequence<NUMBERS<record>.size()>());
}

void put_text(Line& line, FieldId id, util::TextView text) {
    const Field& f = schema::field(id);
    line.sub(static_cast<std::size_t>(f.first), static_cast<std::size_t>(last_column_of(f)))
        .assign(text);
}

void write_header(RecordWriter& out, int32_t running) {
    RaceCard& card = RACE_CARD;
    Line line;
    put_text(line, FieldId::TODAY_TRACK, card.TODAY_TRACK);
    put_numbers<schema::Record::header>(line, [&](const Field& f, int32_t) {
        switch (f.id) {
            case FieldId::TODAY_DATE:
                return card.TODAY_DATE;
            case FieldId::RACE_NUMBER:
                return card.RACE_NUMBER;
            case FieldId::TODAY_DISTANCE:
                return card.TODAY_DISTANCE;
            case FieldId::TODAY_CLASS:
                return card.TODAY_CLASS;
            case FieldId::TODAY_PRICE:
                return card.TODAY_PRICE;
            // Scratched entries are not counted, even those written after the race result: 10
            // slots with 2 scratched give 8.
            case FieldId::ENTRY_COUNT:
                return running;
            case FieldId::PROGRAM_ENTRIES:
                return card.PROGRAM_ENTRIES;
            case FieldId::AGE_GROUP:
                return card.AGE_GROUP;
            case FieldId::ENTRY_BEING_KEYED:
                return card.ENTRY_BEING_KEYED;
            default:  // a number the card does not hold is not known
                return MISSING;
        }
    });
    // The post adds columns at the end of the header, so the record's width depends on whether the
    // card has one.
    if (card.FIELD_SCREEN_POST == 0) {
        out.write(line, layout::HEADER_FULL_WIDTH);
        return;
    }
    static_assert(layout::HEADER_WITH_FIELD_POST <= static_cast<int32_t>(Line::size()));
    record::put_integer_on_blanks<layout::HEADER_FIELD_POST_WIDTH>(
        line.data() + layout::HEADER_WITH_FIELD_POST, card.FIELD_SCREEN_POST);
    out.write(line, layout::HEADER_WITH_FIELD_POST);
}

void write_entry(RecordWriter& out, int32_t slot) {
    RaceCard& card = RACE_CARD;
    // Texts are looked up by post position, numbers by slot. A post outside 1 to ENTRY_SLOTS
    // leaves the texts blank, but the record is still written with its numbers.
    const int32_t post = card.POST_POSITION(slot);
    Line line;
    if (post >= 1 && post <= ENTRY_SLOTS) {
        for (const FieldId id : layout::TEXTS<schema::Record::entry>)
            put_text(line, id, card.entry_text(id, post));
        for (const FieldId id : layout::ADDED_TEXTS<schema::Record::entry>)
            put_text(line, id, card.entry_text(id, post));
    }
    put_numbers<schema::Record::entry>(
        line, [&](const Field& f, int32_t n) { return card.cell(slot, f.id, n); });
    out.write(line, layout::width_of(schema::Record::entry, true));
}

void write_paceline(RecordWriter& out, int32_t slot, int32_t k) {
    RaceCard& card = RACE_CARD;
    Line line;
    TrackCode track;
    GET_TRACK_CODE(card.PL_TRACK(slot, k), track);
    put_text(line, FieldId::PL_TRACK, track);
    // The cell is indexed by k, the paceline, where the entry records pass the repeat number.
    put_numbers<schema::Record::paceline>(
        line, [&](const Field& f, int32_t) { return card.cell(slot, f.id, k); });
    out.write(line, layout::width_of(schema::Record::paceline, true));
}

void write_entry_result(RecordWriter& out, int32_t slot) {
    RaceCard& card = RACE_CARD;
    Line line;
    put_numbers<schema::Record::entry_result>(
        line, [&](const Field& f, int32_t n) { return card.cell(slot, f.id, n); });
    out.write(line, layout::ENTRY_RESULT_WIDTH);
}

void write_race_result(RecordWriter& out) {
    Line line;
    // The amount depends on n alone, so a second number field in this record would get the same
    // amounts as the first.
    put_numbers<schema::Record::race_result>(
        line, [](const Field&, int32_t n) { return RACE_CARD.RACE_RESULT_AMOUNT(n); });
    out.write(line, layout::RACE_RESULT_WIDTH);
}

void write_whole_entry(RecordWriter& out, int32_t slot) {
    write_entry(out, slot);
    const int32_t pacelines = RACE_CARD.PACELINE_COUNT(slot);
    // A count of zero or less writes no pacelines, and one above PACELINES is cut to that limit.
    for (int32_t k = 1; k <= pacelines && k <= PACELINES; ++k) write_paceline(out, slot, k);
    write_entry_result(out, slot);
}

// A scratched slot still holds its horse when the scratch was made on the field screen.
bool holds_horse(int32_t slot) {
    // The range test comes first because the post is the index for the name.
    const int32_t post = RACE_CARD.POST_POSITION(slot);
    return post >= 1 && post <= ENTRY_SLOTS && !RACE_CARD.ENTRY_NAME(post).blank();
}

}  // namespace

void WRITE_FILE(int32_t& result, int32_t unit, util::TextView name) {
    if (util::open_file(unit, name, util::FileMode::write_replace) != util::IoStatus::ok) {
        result = 1;
        return;
    }
    RaceCard& card = RACE_CARD;
    // Limits the count to 0 through ENTRY_SLOTS, so a negative or too large ENTRY_COUNT cannot
    // send the sort or the loops outside the table.
    const int32_t slots = card.ENTRY_COUNT < 0
                              ? 0
                              : (card.ENTRY_COUNT > ENTRY_SLOTS ? ENTRY_SLOTS : card.ENTRY_COUNT);
    // Counted ahead of the header, which is the first record and carries the total.
    int32_t running = 0;
    for (int32_t i = 1; i <= slots; ++i)
        if (!card.is_scratched(i)) ++running;

    RecordWriter out(unit);
    write_header(out, running);
    // Puts the slots in use in ascending post order before the loops that write them. A slot
    // number taken before this call may stand for another entry after it.
    util::ORDER('A', schema::column_of(FieldId::POST_POSITION), ENTRY_SLOTS, ENTRY_COLUMNS, slots,
                card.entry_table());
    for (int32_t i = 1; i <= slots; ++i)
        if (!card.is_scratched(i)) write_whole_entry(out, i);
    write_race_result(out);
    if (card.FIELD_SCREEN_POST != 0)
        for (int32_t i = 1; i <= slots; ++i)
            if (card.is_scratched(i) && holds_horse(i)) write_whole_entry(out, i);
    // Closing commits the new file only when every record was written.
    const bool closed = util::close_file(unit) == util::IoStatus::ok;
    // The unit is closed even after a failed record, and either failure gives 1; 0 means that
    // every write and the close succeeded.
    result = out.failed() || !closed ? 1 : 0;
}

}  // namespace dorb::card
