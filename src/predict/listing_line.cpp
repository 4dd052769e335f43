#include "predict/listing_line.h"

#include <cstring>

#include "card/race_card.h"
#include "predict/number_fields.h"

namespace dorb::predict {

namespace {

// Shown in place of a scratched entry's name.
constexpr util::TextView SCRATCH_MARK = "<scratch>";
constexpr std::size_t NAME_FIRST = 9;
static_assert(NAME_FIRST + card::NAME_LENGTH - 1 == LISTING_NAME_LAST);
// The columns where a ranked line's score and result end.
constexpr std::size_t SCORE_LAST = 73;
constexpr std::size_t RESULT_LAST = 77;

// Rounded class values from here on are shown in thousands.
constexpr int32_t CLASS_IN_THOUSANDS_ABOVE = 99999;

// The rounded value in columns FIRST..LAST within brackets.
template <std::size_t FIRST, std::size_t LAST>
void put_bracketed(Line& line, float value) {
    bracketed(line, FIRST, LAST);
    put_in_columns<FIRST, LAST>(line, nearest_integer(value));
}

void put_class(Line& line, float value) {
    const int32_t dollars = nearest_integer(value);
    bracketed(line, 31, 35);
    put_in_columns<31, 35>(line, dollars);
    if (dollars > CLASS_IN_THOUSANDS_ABOVE) {
        // Thousands of the rounded dollars, halves away from zero: 100500 is 101k.
        const int32_t thousands = dollars / 1000 + (dollars % 1000 >= 500 ? 1 : 0);
        put_in_columns<31, 34>(line, thousands);
        line[34] = 'k';
    }
}

// Proven class is a flag: nothing shown for 0, one mark for above 0, three for above 1.
void put_proven_class(Line& line, float value) {
    // Only a value below 0 (not shown among them) has its rounded figure shown.
    if (value >= 0.0F) {
        bracketed(line, 42, 44).fill();
    } else {
        put_bracketed<42, 44>(line, value);
    }
    if (value > 0.0F) line[42] = '!';
    if (value > 1.0F) line.sub(42, 44).fill('!');
}

void put_result(Line& line, int32_t finish_position) {
    static constexpr util::TextView RESULTS[] = {"(W)", "(P)", "(S)"};
    if (finish_position >= 1 && finish_position <= 3)
        line.sub(RESULT_LAST - 2, RESULT_LAST).assign(RESULTS[finish_position - 1]);
}

}  // namespace

// Needs first of at least 2 and last below LINE_LENGTH, as both brackets lie outside the field.
util::TextRef bracketed(Line& line, std::size_t first, std::size_t last) {
    line[first - 2] = '(';
    line[last] = ')';
    return line.sub(first, last);
}

void entry_line(Line& line, int32_t post_position, util::TextView name) {
    line.clear();
    put_in_columns<4, 5>(line, post_position);
    line[5] = '.';
    // A card's name fills the field: one copy of a known length.
    if (name.size() == card::NAME_LENGTH)
        std::memcpy(line.data() + NAME_FIRST - 1, name.data(), card::NAME_LENGTH);
    else
        line.sub(NAME_FIRST, LISTING_NAME_LAST).assign(name);
}

util::TextView name_at_post(const card::RaceCard& card, int32_t post_position) {
    if (post_position < 1 || post_position > card::ENTRY_SLOTS) return {};
    return card.ENTRY_NAME(post_position);
}

void ranked_line(Line& line, int32_t post_position, util::TextView name, const ListedValues& values,
                 const ValueFlags& flags, int32_t finish_position) {
    entry_line(line, post_position, name);
    put_class(line, values.class_value);
    if (flags.class_value) line[36] = '!';
    put_proven_class(line, values.proven_class);
    put_bracketed<51, 53>(line, values.on_board);
    if (flags.on_board) line[54] = '!';
    put_bracketed<60, 63>(line, values.speed);
    if (flags.speed) line[64] = '!';
    line.sub(68, 69).assign("->");
    put_in_columns<70, SCORE_LAST>(line, nearest_integer(values.score));
    put_result(line, finish_position);
}

void scratched_line(Line& line, int32_t post_position) {
    entry_line(line, post_position, SCRATCH_MARK);
}

util::TextView logged_listing(const Line& line) {
    if (line[RESULT_LAST - 1] == ')') return line.sub(1, RESULT_LAST);
    if (line[SCORE_LAST - 1] != util::BLANK) return line.sub(1, SCORE_LAST);
    return line.sub(1, NAME_FIRST + SCRATCH_MARK.size() - 1);
}

}  // namespace dorb::predict
