#pragma once
// The prediction of the race on a card, without a terminal: every running entry rated, the
// predicted order of finish with its marks, the scratched entries, the log's past-race table and
// the scores to record. The prediction screen, the log and the batch tool all work from this
// record; saving the race and writing the log are the caller's.

#include <array>
#include <cstdint>

#include "card/race_card.h"
#include "engine/field_ratings.h"
#include "predict/listing_line.h"
#include "predict/past_races.h"

namespace dorb::predict {

// The score of an entry with nothing to rate on: no past races, no starts this year or last.
inline constexpr int32_t UNRATED_SCORE = -999999;

// The log title record: the program banner from column 2, the system date in columns 71-79,
// ending with the year's two digits. Plain ASCII.
inline constexpr std::size_t TITLE_DATE_FIRST = 71;
inline constexpr std::size_t TITLE_LAST = 79;

struct Prediction {
    Line title;           // log title record: program title, system date from column 71
    Line identification;  // track, date and race number
    Line heading;         // race description and the column titles
    // The ranked entries in predicted order, then the scratched ones.
    std::array<Line, card::ENTRY_SLOTS> listing;
    int32_t listing_count = 0;
    std::array<Line, PAST_RACE_LINES> past_races;
    int32_t past_race_count = 0;
    // The ratings of the running entries, compacted in slot order, and their rounded scores:
    // what card::record_scores records.
    engine::FieldRatings ratings;
    std::array<int32_t, card::ENTRY_SLOTS> scores{};
    // The post positions of the listed running entries, in predicted order, with their scores.
    struct Ranked {
        int32_t post = 0;
        int32_t score = 0;
    };
    std::array<Ranked, card::ENTRY_SLOTS> ranked{};
    int32_t ranked_count = 0;
    // The running entries of a card with scratched ones, compacted as the card will be laid out
    // once the scores are recorded (the slots after them are left over from earlier races).
    card::RaceCard running;
    // The standard times of the distances of earlier races: the past races of race after race
    // are run over the same few distances. Kept while the caller keeps this record; it changes
    // no figure.
    engine::StandardTimes standard_times;
};

// The past-race table is for the log; a caller that reads only the order can leave it out, and
// one that reads only the order and the scores (ranked, scores, ratings) the listing's lines and
// headings as well.
enum class PastRaceTable { listed, left_out, order_only };

// Rates the field on the card and fills the prediction; the card is only read.
void predict_race(const card::RaceCard& card, Prediction& prediction,
                  PastRaceTable past_races = PastRaceTable::listed);

}  // namespace dorb::predict
