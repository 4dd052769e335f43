#pragma once
// Display forms of race-card values: the code tables of the list kinds and the LABEL_ operations.
// The SHOW_ and ENTER_ editors draw and step through the same tables, so they live here once.

#include <array>
#include <cstdint>
#include <string_view>

#include "card/race_class.h"
#include "util/dates.h"
#include "util/text.h"
#include "util/text_utils.h"

namespace dorb::card {

// A list kind: codes in stepping order (index 1..SIZE) and their labels, label 0 being the
// blank label shown for anything not in the table.
template <std::size_t N, std::size_t W>
struct CodeTable {
    static constexpr int32_t SIZE = static_cast<int32_t>(N);
    static constexpr std::size_t WIDTH = W;
    std::array<int32_t, N> codes;
    std::array<std::string_view, N + 1> labels;

    // Position 1..SIZE of code in the table, 0 when absent.
    constexpr int32_t index_of(int32_t code) const {
        for (int32_t i = 1; i <= SIZE; ++i)
            if (codes[i - 1] == code) return i;
        return 0;
    }
    // Code at position 1..SIZE; MISSING for any other index.
    constexpr int32_t code_at(int32_t index) const {
        return index >= 1 && index <= SIZE ? codes[index - 1] : -1;
    }
    constexpr util::TextView label_at(int32_t index) const {
        return index >= 1 && index <= SIZE ? labels[index] : labels[0];
    }
    constexpr util::TextView label_of(int32_t code) const { return label_at(index_of(code)); }
};

inline constexpr CodeTable<5, 1> SEX_TABLE{{1, 2, 3, 4, 5}, {" ", "H", "C", "G", "M", "F"}};

inline constexpr CodeTable<2, 3> TRACK_CONDITION_TABLE{{1, 0}, {"   ", "Fst", "Off"}};

// The one mark of a finish shared with another horse.
inline constexpr CodeTable<1, 2> DEAD_HEAT_TABLE{{1}, {"  ", "DH"}};

// The code is its own index.
inline constexpr CodeTable<4, 2> AGE_GROUP_TABLE{{1, 2, 3, 4}, {"  ", "2 ", "3 ", "3+", "4+"}};

inline constexpr CodeTable<10, 4> CLASS_TABLE{
    {code_of(RaceClass::maiden), code_of(RaceClass::claiming), code_of(RaceClass::allowance),
     code_of(RaceClass::handicap), code_of(RaceClass::futurity_turf),
     code_of(RaceClass::derby_turf), code_of(RaceClass::stakes_turf), code_of(RaceClass::futurity),
     code_of(RaceClass::derby), code_of(RaceClass::stakes)},
    {"    ", "Mdn ", "Clm ", "Alw ", "Hcp ", "FutT", "DbyT", "StkT", "Fut ", "Dby ", "Stk "}};

// The 21 standard distances in yards; \xAB is the one-half sign of code page 437.
inline constexpr CodeTable<21, 6> DISTANCE_TABLE{
    {660,  770,  880,  990,  1100, 1210, 1320, 1430, 1540, 1650, 1760,
     1800, 1830, 1870, 1980, 2090, 2200, 2310, 2420, 2530, 2640},
    {"      ",    "3 f.  ", "3\xAB f. ", "4 f.  ", "4\xAB f. ", "5 f.  ", "5\xAB f. ", "6 f.  ",
     "6\xAB f. ", "7 f.  ", "7\xAB f. ", "1 mile", "1&40yd",    "1&70yd", "1 1/16",    "1 1/8 ",
     "1 3/16",    "1 1/4 ", "1 5/16",    "1 3/8 ", "1 7/16",    "1 1/2 "}};

inline constexpr int32_t YARDS_PER_FURLONG = 220;
inline constexpr int32_t VALUE_MAX_WIDTH = 10;
// Dollars and cents, "12345.67": a money field is at most this wide.
inline constexpr int32_t MONEY_MAX_WIDTH = 11;

// Compound kinds. A part of -1 is not given.
inline constexpr std::size_t DATE_WIDTH = 8;
inline constexpr std::size_t TIME_WIDTH = 6;
inline constexpr std::size_t LENGTHS_WIDTH = 6;
inline constexpr std::size_t MARGIN_WIDTH = 3;
inline constexpr std::size_t FRACTION_WIDTH = 3;

struct DateParts {
    int32_t month = -1;
    int32_t day = -1;
    int32_t year = -1;  // two digits
};
// All parts -1 for a date of -1. Inline: every past race's date is decoded for its label.
inline DateParts decode_date(int32_t date) {
    DateParts parts;
    if (date == -1) return parts;
    int32_t day_number = date;
    int32_t year = 0;
    util::DATEED(day_number, year, parts.month, parts.day, util::DATEED_DECODE);
    parts.year = year % 100;
    return parts;
}
// A part from 0 to 99 in two places: the first one blank below 10 unless both are asked for.
inline void put_two_places(char* at, bool both_places, int32_t part) {
    const std::size_t pair = 2 * static_cast<std::size_t>(part);
    at[0] = part >= 10 || both_places ? util::DIGIT_PAIRS[pair] : util::BLANK;
    at[1] = util::DIGIT_PAIRS[pair + 1];
}
inline bool in_two_places(int32_t part) {
    return static_cast<uint32_t>(part) <= 99u;
}
// date_form of a text of another width or of parts not given or beyond two places.
void other_date_form(util::TextRef text, const DateParts& parts);
// The 8-character form "mm/dd/yy" (month without leading zero); blanks for parts not given,
// so a date with no parts gives "  /  /  ". Inline: every past race's line forms one.
inline void date_form(util::TextRef text, const DateParts& parts) {
    if (text.size() != DATE_WIDTH || !in_two_places(parts.month) || !in_two_places(parts.day) ||
        !in_two_places(parts.year)) {
        other_date_form(text, parts);
        return;
    }
    char* const form = text.data();
    put_two_places(form, false, parts.month);
    form[2] = '/';
    put_two_places(form + 3, true, parts.day);
    form[5] = '/';
    put_two_places(form + 6, true, parts.year);
}

struct TimeParts {
    int32_t minutes = -1;
    int32_t seconds = -1;
    int32_t fifths = -1;
};
inline constexpr int32_t HUNDREDTHS_PER_MINUTE = 6000;
inline constexpr int32_t HUNDREDTHS_PER_SECOND = 100;
inline constexpr int32_t HUNDREDTHS_PER_FIFTH = 20;
// All parts -1 for a time of -1.
TimeParts decode_time(int32_t time);
int32_t encode_time(const TimeParts& parts);
// The 6-character form "m:ss.f" of a time whose parts are all given.
void time_form(util::TextRef text, const TimeParts& parts);

enum MarginKind : int32_t { MARGIN_NONE = 0, MARGIN_NOSE, MARGIN_HEAD, MARGIN_NECK, MARGIN_WHOLE };
inline constexpr std::array<int32_t, 4> SHORT_MARGIN_VALUES = {0, 6, 15, 20};
inline constexpr std::array<std::string_view, 4> MARGIN_LABELS = {"   ", "No ", "Hd ", "Nk "};
inline constexpr std::array<std::string_view, 4> FRACTION_LABELS = {"   ", "1/4", "1/2", "3/4"};
inline constexpr int32_t HUNDREDTHS_PER_LENGTH = 100;
inline constexpr int32_t HUNDREDTHS_PER_QUARTER = 25;
inline constexpr int32_t MAX_WHOLE_LENGTHS = 9900;

struct LengthsParts {
    int32_t kind = MARGIN_NONE;
    int32_t whole = 0;     // hundredths, a multiple of 100, with MARGIN_WHOLE
    int32_t quarters = 0;  // 0 to 3
};
// Nothing given (none, 0, 0) for -1 and for any other negative value: a margin is never below 0.
LengthsParts decode_lengths(int32_t lengths);
// The margin value of the kind plus the quarters.
int32_t encode_lengths(const LengthsParts& parts);
// The 3-character margin part: "No ", "Hd ", "Nk ", or the whole lengths right-aligned in two
// places and a blank ("**" when they do not fit); blanks for none.
void margin_form(util::TextRef text, const LengthsParts& parts);
// The 6-character form: margin part, then the fraction part (blanks for quarters outside 0..3).
void lengths_form(util::TextRef text, const LengthsParts& parts);

// The LABEL_ operations: the display form, cut or blank-padded to the text's length.
void LABEL_NAME(util::TextRef text, util::TextView name);
// Right-aligned, width at most 10; blanks for -1.
void LABEL_VALUE(util::TextRef text, int32_t width, int32_t value);
// Cents as dollars and cents, right-aligned; blanks for -1, asterisks when it does not fit.
void label_money(util::TextRef text, int32_t cents);
void LABEL_SEX(util::TextRef text, int32_t sex);
void LABEL_TRACK_CONDITION(util::TextRef text, int32_t condition);
void LABEL_AGE_GROUP(util::TextRef text, int32_t age_group);
void LABEL_CLASS(util::TextRef text, int32_t class_code);
void LABEL_DISTANCE(util::TextRef text, int32_t distance);
// Blanks (not "  /  /  ") for -1.
void LABEL_DATE(util::TextRef text, int32_t date);
void LABEL_TIME(util::TextRef text, int32_t time);
void LABEL_LENGTHS(util::TextRef text, int32_t lengths);

}  // namespace dorb::card
