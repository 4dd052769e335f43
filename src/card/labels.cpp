/*
 * Turns card values into fixed-width text, and the parts of times and margins back into values.
 * The compound kinds take two steps: a decode_ function splits the stored number into parts and a
 * _form function lays them out, so a caller that already has parts needs the second step only. The
 * list kinds are looked up in their CodeTable, where an unlisted code gets the blank label. A
 * stored -1 means not given.
 */
#include "card/labels.h"

#include <array>

#include "card/record_fields.h"
#include "util/dates.h"
#include "util/text_utils.h"

namespace dorb::card {

namespace {

// Writes a part right-aligned into its positions, or blanks when it is not given.
void put_part(util::TextRef field, int32_t minimum_digits, int32_t part) {
    if (part == -1) {
        field.fill();
    } else {
        util::CVTINT(field, minimum_digits, static_cast<int32_t>(field.size()), part);
    }
}

}  // namespace

void other_date_form(util::TextRef text, const DateParts& parts) {
    std::array<char, DATE_WIDTH> own;
    const bool in_place = text.size() == DATE_WIDTH;
    // A text of the right width is written directly; another is formed in own, then cut or padded.
    // Below, sub counts from 1 with both ends included, while [] counts from 0.
    const util::TextRef form = in_place ? text : util::TextRef(own.data(), own.size());
    form[2] = '/';
    form[5] = '/';
    put_part(form.sub(1, 2), 0, parts.month);
    put_part(form.sub(4, 5), 2, parts.day);
    put_part(form.sub(7, 8), 2, parts.year);
    if (!in_place) text.assign(form);
}

TimeParts decode_time(int32_t time) {
    if (time == -1) return {};
    // 7240 gives 1 minute, 1240 / 100 = 12 seconds and 40 / 20 = 2 fifths; a remainder under a
    // fifth is dropped.
    return {time / HUNDREDTHS_PER_MINUTE, (time % HUNDREDTHS_PER_MINUTE) / HUNDREDTHS_PER_SECOND,
            (time % HUNDREDTHS_PER_SECOND) / HUNDREDTHS_PER_FIFTH};
}

int32_t encode_time(const TimeParts& parts) {
    // Expects all parts to be given: a -1 is added like any other number.
    return HUNDREDTHS_PER_MINUTE * parts.minutes + HUNDREDTHS_PER_SECOND * parts.seconds +
           HUNDREDTHS_PER_FIFTH * parts.fifths;
}

void time_form(util::TextRef text, const TimeParts& parts) {
    util::Text<TIME_WIDTH> form(" :  . ");
    put_part(form.sub(1, 1), 0, parts.minutes);
    put_part(form.sub(3, 4), 2, parts.seconds);
    put_part(form.sub(6, 6), 0, parts.fifths);
    text.assign(form);
}

LengthsParts decode_lengths(int32_t lengths) {
    if (lengths < 0) return {};
    // Starts at the nose, so 0 is not taken for none but falls through to whole lengths of 0. 625
    // becomes 600 and 1 quarter.
    for (int32_t kind = MARGIN_NOSE; kind <= MARGIN_NECK; ++kind)
        if (lengths == SHORT_MARGIN_VALUES[static_cast<std::size_t>(kind)]) return {kind, 0, 0};
    return {MARGIN_WHOLE, (lengths / HUNDREDTHS_PER_LENGTH) * HUNDREDTHS_PER_LENGTH,
            (lengths % HUNDREDTHS_PER_LENGTH) / HUNDREDTHS_PER_QUARTER};
}

int32_t encode_lengths(const LengthsParts& parts) {
    // whole is already in hundredths; any other kind serves as an index and must lie from
    // MARGIN_NONE to MARGIN_NECK.
    const int32_t margin = parts.kind == MARGIN_WHOLE
                               ? parts.whole
                               : SHORT_MARGIN_VALUES[static_cast<std::size_t>(parts.kind)];
    return margin + HUNDREDTHS_PER_QUARTER * parts.quarters;
}

void margin_form(util::TextRef text, const LengthsParts& parts) {
    util::Text<MARGIN_WIDTH> form;
    if (parts.kind == MARGIN_WHOLE) {
        util::CVTINT(form, 0, 2, parts.whole / HUNDREDTHS_PER_LENGTH);
    } else if (parts.kind >= MARGIN_NONE && parts.kind < MARGIN_WHOLE) {
        form = MARGIN_LABELS[static_cast<std::size_t>(parts.kind)];
    }
    text.assign(form);
}

void lengths_form(util::TextRef text, const LengthsParts& parts) {
    util::Text<LENGTHS_WIDTH> form;
    margin_form(form.sub(1, MARGIN_WIDTH), parts);
    if (parts.quarters >= 0 && parts.quarters < static_cast<int32_t>(FRACTION_LABELS.size()))
        form.sub(MARGIN_WIDTH + 1, LENGTHS_WIDTH)
            .assign(FRACTION_LABELS[static_cast<std::size_t>(parts.quarters)]);
    text.assign(form);
}

void LABEL_NAME(util::TextRef text, util::TextView name) {
    text.assign(name);
}

void LABEL_VALUE(util::TextRef text, int32_t width, int32_t value) {
    util::Text<VALUE_MAX_WIDTH> work;
    const int32_t w = width < VALUE_MAX_WIDTH ? width : VALUE_MAX_WIDTH;
    // Must come before the cast to an unsigned size below, where a negative width would become
    // huge.
    if (w <= 0) {
        text.fill();
        return;
    }
    if (value != -1) util::CVTINT(work, 0, w, value);
    text.assign(work.sub(1, static_cast<std::size_t>(w)));
}

void label_money(util::TextRef text, int32_t cents) {
    text.fill();
    if (cents != -1) record::put_hundredths(text, 1, static_cast<int32_t>(text.size()), cents);
}

void LABEL_SEX(util::TextRef text, int32_t sex) {
    text.assign(SEX_TABLE.label_of(sex));
}

void LABEL_TRACK_CONDITION(util::TextRef text, int32_t condition) {
    // 0 is a listed code (Off); -1 is not, and so comes out blank without a test.
    text.assign(TRACK_CONDITION_TABLE.label_of(condition));
}

void LABEL_AGE_GROUP(util::TextRef text, int32_t age_group) {
    text.assign(AGE_GROUP_TABLE.label_of(age_group));
}

void LABEL_CLASS(util::TextRef text, int32_t class_code) {
    text.assign(CLASS_TABLE.label_of(class_code));
}

void LABEL_DISTANCE(util::TextRef text, int32_t distance) {
    text.assign(DISTANCE_TABLE.label_of(distance));
}

void LABEL_DATE(util::TextRef text, int32_t date) {
    // Without this test date_form would leave its slashes standing.
    if (date == -1) {
        text.fill();
        return;
    }
    date_form(text, decode_date(date));
}

void LABEL_TIME(util::TextRef text, int32_t time) {
    if (time == -1) {
        text.fill();
        return;
    }
    time_form(text, decode_time(time));
}

void LABEL_LENGTHS(util::TextRef text, int32_t lengths) {
    // Needs no test for -1: decode_lengths turns a negative value into none, which is formed as
    // blanks.
    lengths_form(text, decode_lengths(lengths));
}

}  // namespace dorb::card
