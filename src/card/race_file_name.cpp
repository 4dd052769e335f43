/*
 * Maps the shared card's track, date and race number to a fixed-column file name and back. The
 * track starts at column 1, the date fills columns 4 to 8 and the race number 10 to 11.
 */
#include "card/race_card.h"
#include "card/race_file.h"
#include "util/text_utils.h"

namespace dorb::card {

namespace {

using FileName = util::Text<RACE_FILE_NAME_LENGTH>;

// The template's "xxxxx" or "xx" (or anything else that is not a number) is not given.
int32_t number_or_missing(const FileName& name, int32_t first, int32_t last) {
    int32_t error = 0;
    float fraction = 0.0f;
    const int32_t value = util::ASCDEC(error, fraction, last, first, name);
    return error == 0 ? value : MISSING;
}

}  // namespace

void CONSTRUCT_FILE_NAME(util::TextRef name) {
    RaceCard& card = RACE_CARD;
    FileName built(RACE_FILE_NAME_TEMPLATE);
    const int32_t length = util::STRLEN(card.TODAY_TRACK);
    // A short code replaces only its own length, so the template's characters show through behind
    // it.
    if (length > 0)
        built.sub(1, static_cast<std::size_t>(length))
            .assign(card.TODAY_TRACK.sub(1, static_cast<std::size_t>(length)));
    if (card.TODAY_DATE != MISSING) util::CVTINT(built.sub(4, 8), 5, 5, card.TODAY_DATE);
    if (card.RACE_NUMBER != MISSING) util::CVTINT(built.sub(10, 11), 2, 2, card.RACE_NUMBER);
    name.assign(built);
}

void DECOMPOSE_FILE_NAME(util::TextView name) {
    RaceCard& card = RACE_CARD;
    const FileName padded(name);
    card.TODAY_TRACK = padded.sub(1, TRACK_LENGTH);
    // Underscores at the end pad a short code, so "AB_" becomes "AB "; the loop stops at another
    // character, which keeps an inner underscore.
    for (std::size_t p = TRACK_LENGTH; p >= 1 && card.TODAY_TRACK[p - 1] == '_'; --p)
        card.TODAY_TRACK[p - 1] = util::BLANK;
    card.TODAY_DATE = number_or_missing(padded, 4, 8);
    card.RACE_NUMBER = number_or_missing(padded, 10, 11);
}

}  // namespace dorb::card
