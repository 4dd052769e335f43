#pragma once
// Race and entry bookkeeping shared by the ratings and the prediction.

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>

#include "card/race_card.h"
#include "util/dates.h"

namespace dorb::card {

// True when the entry has a past performance or a start this year or last year.
void EXPERIENCED(int32_t entry, bool& experienced, const RaceCard& card = RACE_CARD);
// Compacts slots 1..ENTRY_COUNT to the running entries; ENTRY_COUNT becomes their number.
void DELETE_SCRATCHES(RaceCard& card = RACE_CARD);
// Makes running what DELETE_SCRATCHES makes of a copy of the card, in one pass over the entry
// columns; the slots after the running entries are left as they were. running may be the card.
void copy_running_entries(const RaceCard& card, RaceCard& running);
// The card READ_FILE has just filled lists its running entries, and none other, in slots
// 1..ENTRY_COUNT in post order: there they stand as copy_running_entries makes them from the card
// arranged by post position, but for FILE_SLOT.
bool running_in_post_order(const RaceCard& card);
// The card a prediction reads (predict::predict_race) of the race READ_FILE has just put on the
// card, without arranging it by post position: running entries in slots 1..ENTRY_COUNT as
// copy_running_entries makes them from the arranged card, but for FILE_SLOT, which a prediction
// does not read. That is the card as read when the file lists its horses in post order; else
// spare, the card left as read (for a batch run that reads nothing else of it).
const RaceCard& race_to_predict(RaceCard& spare);
// Appends the scratched post positions again after DELETE_SCRATCHES and rebuilds FILE_SLOT.
void RESTORE_SCRATCHES(RaceCard& card = RACE_CARD);
// The post positions RESTORE_SCRATCHES gives the slots after the running entries: the posts no
// running entry holds, in order. scratched_listed of them fall within the restored ENTRY_COUNT.
struct RestoredPosts {
    std::array<int32_t, ENTRY_SLOTS> slot_of_post;  // the running slot holding a post, or -1
    std::array<int32_t, ENTRY_SLOTS> scratched;     // from the first slot after the running ones
    int32_t scratched_count = 0;                    // the slots left for them
    int32_t scratched_listed = 0;
    int32_t program_entries = 0;
};
// Reads a card as DELETE_SCRATCHES leaves it, or one without a scratched entry in slots
// 1..ENTRY_COUNT, which DELETE_SCRATCHES would leave as it is.
void restored_posts(const RaceCard& card, RestoredPosts& restored);
// The card as a prediction leaves it: the running entries compacted (DELETE_SCRATCHES), the
// j-th of them given scores[j - 1] as its PREDICTION_SCORE, the scratched post positions
// restored after them (RESTORE_SCRATCHES).
void record_scores(std::span<const int32_t, ENTRY_SLOTS> scores, RaceCard& card = RACE_CARD);
// Splits the entry's past races by the gaps between their dates: current_cycle is the position
// of the last race of the unbroken recent run, previous_cycle the number of races in the run
// before the first layoff. All limits are in days.
void ISOLATE_RACES(int32_t& previous_cycle, int32_t& current_cycle, int32_t max_days,
                   int32_t max_layoff, int32_t max_gap, int32_t max_first_gap, int32_t entry,
                   const RaceCard& card = RACE_CARD);
// The current_cycle of ISOLATE_RACES alone, read no further than it needs.
int32_t races_in_current_cycle(int32_t max_days, int32_t max_gap, int32_t max_first_gap,
                               int32_t entry, const RaceCard& card);
// The same from the days back of the entry's past races in their order (MISSING where undated),
// counted once for all the limits a field is rated under. Inline: a caller's limits are
// constants, and it runs for every entry under each of them.
inline int32_t races_in_current_cycle(int32_t max_days, int32_t max_gap, int32_t max_first_gap,
                                      std::span<const int32_t> days_back) {
    // The scan of ISOLATE_RACES up to the end of the recent run: a gap beyond max_gap ends it
    // whatever the longest layoff.
    const auto count = static_cast<int32_t>(days_back.size());
    // Days back of the latest past race with a date, the one each gap is measured from.
    int32_t latest = 0;
    int32_t k = 1;
    // The first dated race within max_days opens the run, unless it is too long ago.
    for (;; ++k) {
        if (k > count) return 0;
        const int32_t days = days_back[k - 1];
        if (days == MISSING) continue;
        latest = days;
        if (days > max_days) continue;
        if (days > max_first_gap) return 0;
        break;
    }
    int32_t current = k;
    for (++k; k <= count; ++k) {
        const int32_t days = days_back[k - 1];
        if (days == MISSING) continue;
        const int32_t gap = days - latest;
        latest = days;
        if (days > max_days) continue;
        if (gap > max_gap) break;
        current = k;
    }
    return current;
}
// Stores the days back to today of the entry's past races, in their order, and returns how many.
// Inline with the scan above, for every entry of every field.
inline int32_t past_races_days_back(int32_t entry, const RaceCard& card,
                                    std::span<int32_t, PACELINES> days_back) {
    if (entry < 1 || entry > ENTRY_SLOTS) return 0;
    const int32_t count = std::clamp(card.PACELINE_COUNT(entry), 0, PACELINES);
    for (int32_t k = 1; k <= count; ++k)
        days_back[k - 1] = util::DAYS_PAST(card.PL_DATE(entry, k), card.TODAY_DATE);
    return count;
}

}  // namespace dorb::card
