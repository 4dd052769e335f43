#include "card/race_card.h"
#include "card/race_file.h"
#include "card/race_file_layout.h"
#include "card/record_fields.h"
#include "card/track_file.h"
#include "util/file_units.h"
#include "util/tables.h"

namespace dorb::card {

namespace {

using layout::field_first;
using layout::Record;

class RecordWriter {
  public:
    explicit RecordWriter(int32_t unit) : unit_(unit) {}
    // A failed record does not stop the others: the file is finished as far as it can be.
    void write(const Record& record, int32_t width) {
        if (util::write_record(unit_, record.sub(1, static_cast<std::size_t>(width))) !=
            util::IoStatus::ok)
            failed_ = true;
    }
    bool failed() const { return failed_; }

  private:
    int32_t unit_;
    bool failed_ = false;
};

void write_header(RecordWriter& out, int32_t running) {
    RaceCard& card = RACE_CARD;
    Record record;
    record.sub(1, TRACK_LENGTH).assign(card.TODAY_TRACK);
    constexpr int32_t count = layout::HEADER_NUMBERS + layout::HEADER_EXTRAS;
    const int32_t numbers[count] = {card.TODAY_DATE,      card.RACE_NUMBER, card.TODAY_DISTANCE,
                                    card.TODAY_CLASS,     card.TODAY_PRICE, running,
                                    card.PROGRAM_ENTRIES, card.AGE_GROUP,   card.ENTRY_BEING_KEYED};
    for (int32_t n = 1; n <= count; ++n)
        record::put_integer(
            record, field_first(layout::HEADER_NUMBERS_FIRST, layout::HEADER_NUMBER_WIDTH, n),
            layout::HEADER_NUMBER_WIDTH, numbers[n - 1]);
    if (card.FIELD_SCREEN_POST == 0) {
        out.write(record, layout::HEADER_FULL_WIDTH);
        return;
    }
    record::put_integer(record, layout::HEADER_FIELD_POST_FIRST, layout::HEADER_NUMBER_WIDTH,
                        card.FIELD_SCREEN_POST);
    out.write(record, layout::HEADER_WITH_FIELD_POST);
}

void write_entry(RecordWriter& out, int32_t slot) {
    RaceCard& card = RACE_CARD;
    const int32_t post = card.POST_POSITION(slot);
    Record record;
    record::put_integer(record, 1, layout::POST_POSITION_WIDTH, post);
    if (post >= 1 && post <= ENTRY_SLOTS)
        record.sub(layout::NAME_FIRST, layout::NAME_FIRST + NAME_LENGTH - 1)
            .assign(card.ENTRY_NAME(post));
    const int32_t numbers[layout::ENTRY_NUMBERS] = {
        card.TODAY_WEIGHT(slot),       card.ENTRY_SEX(slot),        card.ENTRY_AGE(slot),
        card.RECORD_STARTS(slot, 1),   card.RECORD_STARTS(slot, 2), card.RECORD_WINS(slot, 1),
        card.RECORD_WINS(slot, 2),     card.RECORD_PLACES(slot, 1), card.RECORD_PLACES(slot, 2),
        card.RECORD_SHOWS(slot, 1),    card.RECORD_SHOWS(slot, 2),  card.RECORD_EARNINGS(slot, 1),
        card.RECORD_EARNINGS(slot, 2), card.FAVORITE_STREAK(slot),  card.PACELINE_COUNT(slot)};
    for (int32_t n = 1; n <= layout::ENTRY_NUMBERS; ++n)
        record::put_integer(record,
                            field_first(layout::ENTRY_NUMBERS_FIRST, layout::ENTRY_NUMBER_WIDTH, n),
                            layout::ENTRY_NUMBER_WIDTH, numbers[n - 1]);
    out.write(record, layout::ENTRY_WIDTH);
}

void write_paceline(RecordWriter& out, int32_t slot, int32_t k) {
    RaceCard& card = RACE_CARD;
    Record record;
    record::put_integer(record, 1, layout::PL_DATE_WIDTH, card.PL_DATE(slot, k));
    TrackCode track;
    GET_TRACK_CODE(card.PL_TRACK(slot, k), track);
    record.sub(layout::PL_TRACK_FIRST, layout::PL_TRACK_FIRST + TRACK_LENGTH - 1).assign(track);
    const int32_t numbers[layout::PL_NUMBERS] = {
        card.PL_DISTANCE(slot, k),     card.PL_CONDITION(slot, k),   card.PL_CLASS(slot, k),
        card.PL_PRICE(slot, k),        card.PL_WEIGHT(slot, k),      card.PL_BREAK_CALL(slot, k),
        card.PL_STRETCH_CALL(slot, k), card.PL_FINISH_CALL(slot, k), card.PL_LENGTHS(slot, k),
        card.PL_TIME(slot, k),         card.PL_SPEED_INDEX(slot, k)};
    for (int32_t n = 1; n <= layout::PL_NUMBERS; ++n)
        record::put_integer(record,
                            field_first(layout::PL_NUMBERS_FIRST, layout::PL_NUMBER_WIDTH, n),
                            layout::PL_NUMBER_WIDTH, numbers[n - 1]);
    out.write(record, layout::PACELINE_WIDTH);
}

void write_entry_result(RecordWriter& out, int32_t slot) {
    RaceCard& card = RACE_CARD;
    Record record;
    record::put_integer(record, 1, layout::FINISH_WIDTH, card.FINISH_POSITION(slot));
    for (int32_t n = 1; n <= RESULT_AMOUNTS; ++n)
        record::put_hundredths(record,
                               field_first(layout::FINISH_WIDTH + 1, layout::ENTRY_AMOUNT_WIDTH, n),
                               layout::ENTRY_AMOUNT_WIDTH, card.RESULT_AMOUNT(slot, n));
    out.write(record, layout::ENTRY_RESULT_WIDTH);
}

void write_race_result(RecordWriter& out) {
    Record record;
    for (int32_t n = 1; n <= RESULT_AMOUNTS; ++n)
        record::put_hundredths(record, field_first(1, layout::RACE_AMOUNT_WIDTH, n),
                               layout::RACE_AMOUNT_WIDTH, RACE_CARD.RACE_RESULT_AMOUNT(n));
    out.write(record, layout::RACE_RESULT_WIDTH);
}

void write_whole_entry(RecordWriter& out, int32_t slot) {
    write_entry(out, slot);
    const int32_t pacelines = RACE_CARD.PACELINE_COUNT(slot);
    for (int32_t k = 1; k <= pacelines && k <= PACELINES; ++k) write_paceline(out, slot, k);
    write_entry_result(out, slot);
}

// A scratched slot still holds its horse when the scratch was made on the field screen.
bool holds_horse(int32_t slot) {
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
    const int32_t slots = card.ENTRY_COUNT < 0
                              ? 0
                              : (card.ENTRY_COUNT > ENTRY_SLOTS ? ENTRY_SLOTS : card.ENTRY_COUNT);
    int32_t running = 0;
    for (int32_t i = 1; i <= slots; ++i)
        if (!card.is_scratched(i)) ++running;

    RecordWriter out(unit);
    write_header(out, running);
    util::ORDER('A', column::POST_POSITION, ENTRY_SLOTS, ENTRY_COLUMNS, slots, card.entry_table());
    for (int32_t i = 1; i <= slots; ++i)
        if (!card.is_scratched(i)) write_whole_entry(out, i);
    write_race_result(out);
    if (card.FIELD_SCREEN_POST != 0)
        for (int32_t i = 1; i <= slots; ++i)
            if (card.is_scratched(i) && holds_horse(i)) write_whole_entry(out, i);
    // Closing commits the new file only when every record was written.
    const bool closed = util::close_file(unit) == util::IoStatus::ok;
    result = out.failed() || !closed ? 1 : 0;
}

}  // namespace dorb::card
