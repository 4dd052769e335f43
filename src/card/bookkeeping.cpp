#include "card/bookkeeping.h"

#include <algorithm>
#include <array>

#include "card/race_card.h"
#include "util/dates.h"

namespace dorb::card {
namespace {

constexpr int32_t NO_SLOT = -1;

// A count read from the card, kept within the slots the card has.
int32_t slots_in_use(int32_t count) {
    return std::clamp(count, 0, ENTRY_SLOTS);
}

bool is_post_position(int32_t post) {
    return post >= 1 && post <= ENTRY_SLOTS;
}

// A size rounded up to whole 32-bit cells, as the card lays its fields out.
constexpr std::size_t padded(std::size_t size) {
    return (size + sizeof(int32_t) - 1) / sizeof(int32_t) * sizeof(int32_t);
}

constexpr std::size_t SLOTS = ENTRY_SLOTS;

}  // namespace

void EXPERIENCED(int32_t entry, bool& experienced, const RaceCard& card) {
    if (entry < 1 || entry > ENTRY_SLOTS) {
        experienced = false;
        return;
    }
    experienced = card.PACELINE_COUNT(entry) > 0 || card.RECORD_STARTS(entry, 1) > 0 ||
                  card.RECORD_STARTS(entry, 2) > 0;
}

void DELETE_SCRATCHES(RaceCard& card) {
    copy_running_entries(card, card);
}

namespace {

// The fields before the entry table as copy_running_entries leaves them: kept running entries of
// a program of program_entries.
void copy_race_fields(const RaceCard& card, RaceCard& running, int32_t kept,
                      int32_t program_entries) {
    // Every field before the entry table: a field added to the card fails this until it is
    // copied here too.
    static_assert(sizeof(RaceCard) == padded(sizeof(TrackCode)) + 10 * sizeof(int32_t) +
                                          sizeof(RaceCard::race_result_amounts) +
                                          padded(sizeof(RaceCard::entry_names)) +
                                          sizeof(RaceCard::jockeys) + sizeof(RaceCard::trainers) +
                                          sizeof(RaceCard::entries));
    running.TODAY_TRACK = card.TODAY_TRACK;
    running.TODAY_DATE = card.TODAY_DATE;
    running.RACE_NUMBER = card.RACE_NUMBER;
    running.TODAY_DISTANCE = card.TODAY_DISTANCE;
    running.TODAY_CLASS = card.TODAY_CLASS;
    running.TODAY_PRICE = card.TODAY_PRICE;
    running.AGE_GROUP = card.AGE_GROUP;
    running.PROGRAM_ENTRIES = program_entries;
    running.ENTRY_COUNT = kept;
    running.ENTRY_BEING_KEYED = card.ENTRY_BEING_KEYED;
    running.FIELD_SCREEN_POST = card.FIELD_SCREEN_POST;
    running.race_result_amounts = card.race_result_amounts;
    running.entry_names = card.entry_names;
    running.jockeys = card.jockeys;
    running.trainers = card.trainers;
}

// Every column of slot from (from 0) into slot to: each step is the same stride through both
// tables, known when the program is built, so the columns are unrolled whole (as in
// RaceCard::copy_entry). Not inlined: from a card the compiler knows (the global one) it would
// form each column's address afresh.
[[gnu::noinline]] void copy_columns(const RaceCard& card, std::size_t from, RaceCard& running,
                                    std::size_t to) {
    const int32_t* cells = card.entries.data() + from;
    int32_t* into = running.entries.data() + to;
#pragma GCC unroll 256
    for (std::size_t c = 0; c < static_cast<std::size_t>(ENTRY_COLUMNS) * SLOTS; c += SLOTS)
        into[c] = cells[c];
}

}  // namespace

void copy_running_entries(const RaceCard& card, RaceCard& running) {
    // from[k]: the slot, from 0, of the k-th running entry; never after slot k, so the card can
    // be compacted where it stands, and there the entries before the first scratched one stay.
    std::array<std::size_t, SLOTS> from;
    std::size_t kept = 0;
    const int32_t count = slots_in_use(card.ENTRY_COUNT);
    for (int32_t i = 1; i <= count; ++i)
        if (!card.is_scratched(i)) from[kept++] = static_cast<std::size_t>(i - 1);
    std::size_t first = 0;
    if (&running == &card)
        while (first < kept && from[first] == first) ++first;
    copy_race_fields(card, running, static_cast<int32_t>(kept),
                     std::max(card.PROGRAM_ENTRIES, card.ENTRY_COUNT));
    for (std::size_t k = first; k < kept; ++k) copy_columns(card, from[k], running, k);
}

bool running_in_post_order(const RaceCard& card) {
    // READ_FILE puts the running entries in slots 1..ENTRY_COUNT in file order: in post order
    // (as WRITE_FILE writes them) they stand where the compacted arranged card has them.
    const int32_t count = card.ENTRY_COUNT;
    bool by_post = count >= 1 && count <= ENTRY_SLOTS;
    for (int32_t slot = 1; by_post && slot <= count; ++slot)
        by_post = !card.is_scratched(slot) &&
                  (slot == 1 || card.POST_POSITION(slot - 1) < card.POST_POSITION(slot));
    return by_post;
}

const RaceCard& race_to_predict(RaceCard& spare) {
    const RaceCard& card = RACE_CARD;
    if (running_in_post_order(card)) return card;
    // Gathered by post position: READ_FILE gives each running entry one post, and every post it
    // keeps is within the program, so all of them run in the arranged card.
    std::array<std::size_t, SLOTS + 1> slot_of_post;
    slot_of_post.fill(SLOTS);
    for (int32_t slot = 1; slot <= ENTRY_SLOTS; ++slot) {
        const int32_t post = card.POST_POSITION(slot);
        if (!card.is_scratched(slot) && is_post_position(post))
            slot_of_post[static_cast<std::size_t>(post)] = static_cast<std::size_t>(slot - 1);
    }
    const int32_t program = slots_in_use(card.PROGRAM_ENTRIES);
    std::size_t kept = 0;
    for (int32_t post = 1; post <= program; ++post) {
        const std::size_t from = slot_of_post[static_cast<std::size_t>(post)];
        if (from != SLOTS) copy_columns(card, from, spare, kept++);
    }
    // The arranged card counts the whole program, as many as its program entries.
    copy_race_fields(card, spare, static_cast<int32_t>(kept), card.PROGRAM_ENTRIES);
    return spare;
}

void restored_posts(const RaceCard& card, RestoredPosts& restored) {
    restored.program_entries = std::max(card.PROGRAM_ENTRIES, card.ENTRY_COUNT);
    restored.slot_of_post.fill(NO_SLOT);
    const int32_t count = slots_in_use(card.ENTRY_COUNT);
    for (int32_t i = 1; i <= count; ++i) {
        const int32_t post = card.POST_POSITION(i);
        if (!is_post_position(post)) continue;
        restored.slot_of_post[static_cast<std::size_t>(post - 1)] = i;
        restored.program_entries = std::max(restored.program_entries, post);
    }
    int32_t m = 0;
    for (int32_t p = 1; p <= ENTRY_SLOTS && count + m < ENTRY_SLOTS; ++p)
        if (restored.slot_of_post[static_cast<std::size_t>(p - 1)] == NO_SLOT)
            restored.scratched[static_cast<std::size_t>(m++)] = p;
    restored.scratched_count = m;
    restored.scratched_listed = std::max(slots_in_use(restored.program_entries) - count, 0);
}

void RESTORE_SCRATCHES(RaceCard& card) {
    RestoredPosts restored;
    restored_posts(card, restored);
    for (int32_t p = 1; p <= ENTRY_SLOTS; ++p)
        card.FILE_SLOT(p) = restored.slot_of_post[static_cast<std::size_t>(p - 1)];
    const int32_t count = slots_in_use(card.ENTRY_COUNT);
    for (int32_t m = 1; m <= restored.scratched_count; ++m) {
        card.POST_POSITION(count + m) = restored.scratched[static_cast<std::size_t>(m - 1)];
        card.set_scratched(count + m, true);
    }
    card.PROGRAM_ENTRIES = restored.program_entries;
    card.ENTRY_COUNT = slots_in_use(restored.program_entries);
}

void record_scores(std::span<const int32_t, ENTRY_SLOTS> scores, RaceCard& card) {
    DELETE_SCRATCHES(card);
    for (int32_t j = 1; j <= card.ENTRY_COUNT; ++j) card.PREDICTION_SCORE(j) = scores[j - 1];
    RESTORE_SCRATCHES(card);
}

namespace {

struct Cycles {
    int32_t previous = 0;
    int32_t current = 0;
};

// The scan of ISOLATE_RACES.
Cycles isolate(int32_t max_days, int32_t max_layoff, int32_t max_gap, int32_t max_first_gap,
               int32_t entry, const RaceCard& card) {
    enum State { FIRST, CURRENT_RUN, PREVIOUS_RUN, DONE };
    Cycles cycles;
    if (entry < 1 || entry > ENTRY_SLOTS) return cycles;
    // Days back of the latest past race with a date, the one each gap is measured from.
    int32_t latest = 0;
    State state = FIRST;
    const int32_t count = std::clamp(card.PACELINE_COUNT(entry), 0, PACELINES);
    for (int32_t k = 1; k <= count && state != DONE; ++k) {
        const int32_t days = util::DAYS_PAST(card.PL_DATE(entry, k), card.TODAY_DATE);
        if (days == MISSING) continue;
        const int32_t before = latest;
        latest = days;
        if (days > max_days) continue;
        if (state == FIRST) {
            if (days <= max_first_gap) {
                cycles.current = k;
                state = CURRENT_RUN;
            } else {
                cycles.previous = k;
                state = PREVIOUS_RUN;
            }
        } else {
            const int32_t gap = days - before;
            if (gap <= max_gap) {
                if (state == CURRENT_RUN) {
                    cycles.current = k;
                } else {
                    cycles.previous = k - cycles.current;
                }
            } else if (gap <= max_layoff) {
                if (state == CURRENT_RUN) {
                    cycles.previous = k - cycles.current;
                    state = PREVIOUS_RUN;
                } else {
                    state = DONE;
                }
            } else {
                state = DONE;
            }
        }
    }
    return cycles;
}

}  // namespace

void ISOLATE_RACES(int32_t& previous_cycle, int32_t& current_cycle, int32_t max_days,
                   int32_t max_layoff, int32_t max_gap, int32_t max_first_gap, int32_t entry,
                   const RaceCard& card) {
    const Cycles cycles = isolate(max_days, max_layoff, max_gap, max_first_gap, entry, card);
    previous_cycle = cycles.previous;
    current_cycle = cycles.current;
}

int32_t races_in_current_cycle(int32_t max_days, int32_t max_gap, int32_t max_first_gap,
                               int32_t entry, const RaceCard& card) {
    std::array<int32_t, PACELINES> days_back;
    const int32_t count = past_races_days_back(entry, card, days_back);
    return races_in_current_cycle(max_days, max_gap, max_first_gap,
                                  std::span<const int32_t>(days_back.data(), count));
}

}  // namespace dorb::card
