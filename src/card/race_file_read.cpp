#include "card/labels.h"
#include "card/race_card.h"
#include "card/race_file.h"
#include "card/race_file_layout.h"
#include "card/record_fields.h"
#include "card/track_file.h"
#include "util/file_units.h"
#include "util/text_utils.h"

namespace dorb::card {

namespace {

using layout::field_first;
using layout::Record;

// A full field of twenty entries with ten pacelines each is about 20 KB; anything far larger,
// or with a line far longer than any record, is not a race file.
constexpr int64_t LARGEST_RACE_FILE = 64 * 1024;
constexpr int32_t LONGEST_RACE_FILE_LINE = 1024;

// Records asked for by the current (or last) READ_FILE: the line of a record it could not read.
int32_t records_asked = 0;

util::IoStatus next_record(int32_t unit, Record& record, int32_t& length) {
    ++records_asked;
    const util::IoStatus status = util::read_record(unit, record, length);
    return status == util::IoStatus::ok && length > LONGEST_RACE_FILE_LINE ? util::IoStatus::error
                                                                           : status;
}

// One record of a fixed layout; the columns past the end of a short line read as blanks.
bool read_fixed(int32_t unit, Record& record) {
    int32_t length = 0;
    return next_record(unit, record, length) == util::IoStatus::ok;
}

bool read_free(int32_t unit, Record& record, util::TextView& content) {
    int32_t length = 0;
    if (next_record(unit, record, length) != util::IoStatus::ok) return false;
    const std::size_t kept = length < static_cast<int32_t>(record.size())
                                 ? static_cast<std::size_t>(length)
                                 : record.size();
    content = util::TextView(record.data(), kept);
    return true;
}

// The columns after the fixed header, when a save wrote them; each must be one the card can hold.
bool read_header_extras(const Record& record, int32_t length, RaceCard& card) {
    if (length <= layout::HEADER_WIDTH ||
        util::is_blank(record.sub(layout::HEADER_WIDTH + 1, layout::HEADER_FULL_WIDTH)))
        return true;
    int32_t extras[layout::HEADER_EXTRAS];
    if (!record::get_integers(record, layout::HEADER_WIDTH + 1, layout::HEADER_NUMBER_WIDTH,
                              extras))
        return false;
    const int32_t program_entries = extras[0], age_group = extras[1], being_keyed = extras[2];
    if (program_entries < MISSING || program_entries > ENTRY_SLOTS) return false;
    if (age_group != MISSING && AGE_GROUP_TABLE.index_of(age_group) == 0) return false;
    if (being_keyed < 0 || being_keyed > ENTRY_SLOTS) return false;
    if (program_entries > card.PROGRAM_ENTRIES) card.PROGRAM_ENTRIES = program_entries;
    card.AGE_GROUP = age_group;
    card.ENTRY_BEING_KEYED = being_keyed;
    return true;
}

bool read_header(int32_t unit, Record& record) {
    int32_t length = 0;
    int32_t numbers[layout::HEADER_NUMBERS];
    if (next_record(unit, record, length) != util::IoStatus::ok ||
        !record::get_integers(record, layout::HEADER_NUMBERS_FIRST, layout::HEADER_NUMBER_WIDTH,
                              numbers))
        return false;
    const int32_t count = numbers[5];
    // The count decides how many slots are filled: it must fit the card.
    if (count < 0 || count > ENTRY_SLOTS) return false;
    RaceCard& card = RACE_CARD;
    card.TODAY_TRACK = record.sub(1, TRACK_LENGTH);
    util::blank_control_characters(card.TODAY_TRACK);
    card.TODAY_DATE = numbers[0];
    card.RACE_NUMBER = numbers[1];
    card.TODAY_DISTANCE = numbers[2];
    card.TODAY_CLASS = numbers[3];
    card.TODAY_PRICE = numbers[4];
    card.ENTRY_COUNT = count;
    card.AGE_GROUP = MISSING;
    card.PROGRAM_ENTRIES = count;
    for (int32_t p = 1; p <= ENTRY_SLOTS; ++p) card.FILE_SLOT(p) = MISSING;
    return read_header_extras(record, length, card);
}

// An entry is stored only when its whole record is valid. Refused, like a post position of -1:
// a post position outside 1..20 or already in the file (the name table and the slot layout have
// room for each post position once), and a paceline count outside -1..10.
bool read_entry(int32_t unit, Record& record, int32_t slot) {
    int32_t post = 0;
    int32_t numbers[layout::ENTRY_NUMBERS];
    if (!read_fixed(unit, record) ||
        !record::get_integer(record, 1, layout::POST_POSITION_WIDTH, post) ||
        !record::get_integers(record, layout::ENTRY_NUMBERS_FIRST, layout::ENTRY_NUMBER_WIDTH,
                              numbers))
        return false;
    RaceCard& card = RACE_CARD;
    const int32_t pacelines = numbers[14];
    if (post < 1 || post > ENTRY_SLOTS || card.FILE_SLOT(post) != MISSING) return false;
    if (pacelines < MISSING || pacelines > PACELINES) return false;

    card.POST_POSITION(slot) = post;
    card.TODAY_WEIGHT(slot) = numbers[0];
    card.ENTRY_SEX(slot) = numbers[1];
    card.ENTRY_AGE(slot) = numbers[2];
    for (int32_t y = 1; y <= RECORD_YEARS; ++y) {
        card.RECORD_STARTS(slot, y) = numbers[2 + y];
        card.RECORD_WINS(slot, y) = numbers[4 + y];
        card.RECORD_PLACES(slot, y) = numbers[6 + y];
        card.RECORD_SHOWS(slot, y) = numbers[8 + y];
        card.RECORD_EARNINGS(slot, y) = numbers[10 + y];
    }
    card.FAVORITE_STREAK(slot) = numbers[13];
    card.PACELINE_COUNT(slot) = pacelines;
    card.ENTRY_NAME(post) = record.sub(layout::NAME_FIRST, layout::NAME_FIRST + NAME_LENGTH - 1);
    // A name is shown and logged: no byte of it may act on a terminal.
    util::blank_control_characters(card.ENTRY_NAME(post));
    card.FILE_SLOT(post) = slot;
    if (post > card.PROGRAM_ENTRIES) card.PROGRAM_ENTRIES = post;
    card.PREDICTION_SCORE(slot) = 0;
    card.set_scratched(slot, false);
    return true;
}

bool read_paceline(int32_t unit, Record& record, int32_t slot, int32_t k) {
    int32_t date = 0;
    int32_t numbers[layout::PL_NUMBERS];
    if (!read_fixed(unit, record) || !record::get_integer(record, 1, layout::PL_DATE_WIDTH, date) ||
        !record::get_integers(record, layout::PL_NUMBERS_FIRST, layout::PL_NUMBER_WIDTH, numbers))
        return false;
    RaceCard& card = RACE_CARD;
    card.PL_DATE(slot, k) = date;
    // Kept as packed, byte for byte (an id of a shorter code starts with a zero byte); the output
    // layer blanks whatever of it is shown.
    GET_TRACK_ID(card.PL_TRACK(slot, k),
                 record.sub(layout::PL_TRACK_FIRST, layout::PL_TRACK_FIRST + TRACK_LENGTH - 1));
    card.PL_DISTANCE(slot, k) = numbers[0];
    card.PL_CONDITION(slot, k) = numbers[1];
    card.PL_CLASS(slot, k) = numbers[2];
    card.PL_PRICE(slot, k) = numbers[3];
    card.PL_WEIGHT(slot, k) = numbers[4];
    card.PL_BREAK_CALL(slot, k) = numbers[5];
    card.PL_STRETCH_CALL(slot, k) = numbers[6];
    card.PL_FINISH_CALL(slot, k) = numbers[7];
    card.PL_LENGTHS(slot, k) = numbers[8];
    card.PL_TIME(slot, k) = numbers[9];
    card.PL_SPEED_INDEX(slot, k) = numbers[10];
    return true;
}

// A number the writer could not put back in its field (it would write asterisks there) is
// refused, so that every card read can be saved and read again.
bool fits_integer(int32_t value, int32_t width) {
    int64_t largest = 1;
    for (int32_t d = 0; d < width; ++d) largest *= 10;
    return value < largest && -value < largest / 10;
}

bool fits_amount(const record::Decimal& amount, int32_t width) {
    // Negative amounts are kept as not given, which is written as -1.00.
    return amount.negative || fits_integer(amount.hundredths, width - 1);
}

// The result records are read in free form, so that they can be keyed by hand. A number that
// fills its whole field runs into the one before it, which free form cannot split: such a record
// is read by its columns.
bool result_numbers(util::TextView content, int32_t* finish,
                    record::Decimal (&amounts)[RESULT_AMOUNTS], int32_t amounts_first,
                    int32_t amount_width) {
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

bool result_fields_fit(const int32_t* finish, const record::Decimal (&amounts)[RESULT_AMOUNTS],
                       int32_t finish_width, int32_t amount_width) {
    if (finish != nullptr && !fits_integer(*finish, finish_width)) return false;
    for (const record::Decimal& amount : amounts)
        if (!fits_amount(amount, amount_width)) return false;
    return true;
}

// Entry amounts of 0.00 are kept as 0; only negative ones are not given.
bool read_entry_result(int32_t unit, Record& record, int32_t slot) {
    util::TextView content;
    int32_t finish = 0;
    record::Decimal amounts[RESULT_AMOUNTS];
    if (!read_free(unit, record, content) ||
        !result_numbers(content, &finish, amounts, layout::FINISH_WIDTH + 1,
                        layout::ENTRY_AMOUNT_WIDTH) ||
        !result_fields_fit(&finish, amounts, layout::FINISH_WIDTH, layout::ENTRY_AMOUNT_WIDTH))
        return false;
    RaceCard& card = RACE_CARD;
    card.FINISH_POSITION(slot) = finish;
    for (int32_t n = 1; n <= RESULT_AMOUNTS; ++n) {
        const record::Decimal& amount = amounts[n - 1];
        card.RESULT_AMOUNT(slot, n) = amount.negative ? MISSING : amount.hundredths;
    }
    return true;
}

// Race amounts are given only when above zero: 0.00 reads back as not given.
bool read_race_result(int32_t unit, Record& record) {
    util::TextView content;
    record::Decimal amounts[RESULT_AMOUNTS];
    if (!read_free(unit, record, content) ||
        !result_numbers(content, nullptr, amounts, 1, layout::RACE_AMOUNT_WIDTH) ||
        !result_fields_fit(nullptr, amounts, 0, layout::RACE_AMOUNT_WIDTH))
        return false;
    for (int32_t n = 1; n <= RESULT_AMOUNTS; ++n) {
        const record::Decimal& amount = amounts[n - 1];
        RACE_CARD.RACE_RESULT_AMOUNT(n) = amount.positive ? amount.hundredths : MISSING;
    }
    return true;
}

// The post positions missing from the file follow the counted slots, scratched.
void append_missing_post_positions() {
    RaceCard& card = RACE_CARD;
    int32_t m = card.ENTRY_COUNT;
    for (int32_t p = 1; p <= ENTRY_SLOTS; ++p) {
        if (card.FILE_SLOT(p) != MISSING) continue;
        m = m + 1;
        if (m > ENTRY_SLOTS) continue;
        card.POST_POSITION(m) = p;
        card.set_scratched(m, true);
    }
}

// Every record is read into the one buffer, which each read fills whole.
bool read_card(int32_t unit) {
    Record record;
    if (!read_header(unit, record)) return false;
    RaceCard& card = RACE_CARD;
    for (int32_t i = 1; i <= card.ENTRY_COUNT; ++i) {
        if (!read_entry(unit, record, i)) return false;
        for (int32_t k = 1; k <= card.PACELINE_COUNT(i); ++k)
            if (!read_paceline(unit, record, i, k)) return false;
        if (!read_entry_result(unit, record, i)) return false;
    }
    append_missing_post_positions();
    return read_race_result(unit, record);
}

}  // namespace

void READ_FILE(int32_t& result, int32_t unit, util::TextView name) {
    if (util::open_file(unit, name, util::FileMode::read_existing) != util::IoStatus::ok) {
        result = -1;
        return;
    }
    int32_t status = 0;
    DATA_INITIALIZATION(status);
    records_asked = 0;
    const int64_t size = util::file_size(unit);
    result = size >= 0 && size <= LARGEST_RACE_FILE && read_card(unit) ? 0 : 1;
    util::close_file(unit);
}

int32_t last_record_line() {
    return records_asked;
}

}  // namespace dorb::card
