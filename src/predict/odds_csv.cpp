/*
 * Turns a predicted field into CSV rows appended to the caller's string. The fields that are the
 * same for the whole race are formatted once and copied in front of each horse's own. Every value
 * passes through add, which puts a comma after it, so a value not known still holds its column as
 * an empty field. The order of the calls is the order of the columns and must stay that of
 * ODDS_CSV_HEADER.
 */
#include "predict/odds_csv.h"

#include <array>
#include <charconv>
#include <cmath>

#include "util/code_page.h"
#include "util/csv_field.h"
#include "util/dates.h"
#include "util/message_text.h"
#include "util/text_utils.h"

namespace dorb::predict {

namespace {

constexpr int32_t CENTURY = 100;

// Each field ends in a comma; the row's last one becomes its line end.
void add(std::string& row, std::string_view value) {
    util::append_csv_field(row, value);
    row += ',';
}

void add_number(std::string& row, int32_t value, bool known) {
    std::array<char, 16> text{};
    const auto [end, error] = std::to_chars(text.begin(), text.end(), value);
    add(row, known && error == std::errc() ? std::string_view(text.data(), end) : "");
}

// Fixed-point with the decimals given; empty for a value not known or beyond any field.
void add_decimal(std::string& row, double value, int decimals, bool known) {
    // to_chars reports an error when the digits outgrow this buffer, and writes infinity and NaN
    // as words; both cases leave the field empty.
    std::array<char, 64> text{};
    const auto [end, error] =
        std::to_chars(text.begin(), text.end(), value, std::chars_format::fixed, decimals);
    add(row, known && std::isfinite(value) && error == std::errc()
                 ? std::string_view(text.data(), end)
                 : "");
}

// A stored text up to its last non-blank, in UTF-8; control characters as blanks.
void add_text(std::string& row, util::TextView text) {
    // Sized for NAME_LENGTH characters at their longest in UTF-8, so no longer text may be passed
    // in.
    std::array<char, util::UTF8_MAX_PER_CHARACTER * card::NAME_LENGTH> utf8{};
    const util::TextView kept = text.sub(1, static_cast<std::size_t>(util::STRLEN(text)));
    add(row, util::cp437_to_utf8(kept, utf8).view());
}

void add_date(std::string& row, int32_t date, int32_t this_year) {
    int32_t number = date;
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
    util::DATEED(number, year, month, day, util::DATEED_DECODE);
    // A day number from a file can be anything.
    if (month < 1 || month > 12 || day < 1 || day > 31) {
        add(row, "");
        return;
    }
    std::array<char, 16> text{};
    char* at = text.data();
    const auto two_digits = [&at](int32_t value) {
        *at++ = static_cast<char>('0' + value / 10 % 10);
        *at++ = static_cast<char>('0' + value % 10);
    };
    const int32_t full = race_year(year % CENTURY, this_year);
    two_digits(full / CENTURY);
    two_digits(full % CENTURY);
    *at++ = '-';
    two_digits(month);
    *at++ = '-';
    two_digits(day);
    add(row, std::string_view(text.data(), at));
}

}  // namespace

// The result lies in latest - 99 to latest: with this_year 2024, latest is 2025, so 25 gives 2025
// and 26 gives 1926. Adding CENTURY before the second remainder keeps the step back from going
// negative.
int32_t race_year(int32_t year_in_century, int32_t this_year) {
    const int32_t latest = this_year + 1;
    return latest - ((latest - year_in_century) % CENTURY + CENTURY) % CENTURY;
}

void append_csv_rows(std::string& out, std::string_view file, const card::RaceCard& card,
                     const FieldOdds& field, int32_t this_year) {
    // The same for every row of the race.
    std::string race;
    add(race, util::escaped_for_message(file));
    add_text(race, card.TODAY_TRACK);
    add_date(race, card.TODAY_DATE, this_year);
    add_number(race, card.RACE_NUMBER, card.RACE_NUMBER != card::MISSING);
    for (int32_t k = 0; k < field.count; ++k) {
        const HorseOdds& horse = field.horses[static_cast<std::size_t>(k)];
        out += race;
        add_number(out, horse.post, true);
        // A post position outside the card's slots must not reach ENTRY_NAME; its row is kept,
        // with an empty name.
        const bool named = horse.post >= 1 && horse.post <= card::ENTRY_SLOTS;
        add_text(out, named ? util::TextView(card.ENTRY_NAME(horse.post)) : util::TextView());
        add_number(out, horse.score, horse.score != UNRATED_SCORE);
        // The rank is the place in the list, so the horses must already be in predicted order.
        add_number(out, k + 1, true);
        add_decimal(out, horse.chance, 4, field.priced());
        add_decimal(out, odds::fair_odds(horse.chance), 1, field.priced());
        add_decimal(out, horse.morning_line, 2, has_morning_line(horse));
        // The comma after the morning line is there even when that field is empty, so only a
        // separator is overwritten.
        out.back() = '\n';
    }
}

}  // namespace dorb::predict
