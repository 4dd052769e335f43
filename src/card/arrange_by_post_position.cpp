#include <array>

#include "card/race_card.h"
#include "card/race_file.h"

namespace dorb::card {

namespace {

using SlotFlags = std::array<bool, ENTRY_SLOTS + 1>;

// Brings the entries into slot t, which holds nothing still needed: the entry of post position t,
// which frees its own slot for the entry of that slot's post position, and so on, until a slot
// whose post position no entry has. That slot is scratched.
void fill_chain(RaceCard& card, int32_t t, const std::array<int32_t, ENTRY_SLOTS + 1>& holding,
                const SlotFlags& holds, SlotFlags& placed) {
    for (;;) {
        placed[static_cast<std::size_t>(t)] = true;
        const int32_t from = holding[static_cast<std::size_t>(t)];
        if (from == 0) break;
        card.copy_entry(from, t);
        t = from;
    }
    // A slot that held no horse is already as ENTRY_SCRATCHED leaves one, but for its post
    // position.
    if (holds[static_cast<std::size_t>(t)])
        ENTRY_SCRATCHED(t);
    else
        card.POST_POSITION(t) = t;
}

// Each horse moved once, straight to the slot of its post position.
void move_entries_to_their_posts(RaceCard& card) {
    std::array<int32_t, ENTRY_SLOTS + 1> holding{};  // the slot of each post position's horse
    SlotFlags holds{};  // the slot holds a horse: READ_FILE gave it the slot of its post
    SlotFlags placed{};
    for (int32_t slot = 1; slot <= ENTRY_SLOTS; ++slot) {
        const int32_t post = card.POST_POSITION(slot);
        const bool valid = post >= 1 && post <= ENTRY_SLOTS;
        const bool horse = !card.is_scratched(slot) || (valid && card.FILE_SLOT(post) == slot);
        holds[static_cast<std::size_t>(slot)] = horse;
        placed[static_cast<std::size_t>(slot)] = post == slot;
        if (horse && valid && post != slot) holding[static_cast<std::size_t>(post)] = slot;
    }
    // Chains start at the slots that hold no horse.
    for (int32_t slot = 1; slot <= ENTRY_SLOTS; ++slot)
        if (!placed[static_cast<std::size_t>(slot)] && !holds[static_cast<std::size_t>(slot)])
            fill_chain(card, slot, holding, holds, placed);
    // What is left are horses that only trade places among themselves.
    std::array<int32_t, ENTRY_COLUMNS> kept;
    for (int32_t slot = 1; slot <= ENTRY_SLOTS; ++slot) {
        if (placed[static_cast<std::size_t>(slot)]) continue;
            // Unrolled whole, as in copy_entry.
#pragma GCC unroll 256
        for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c)
            kept[static_cast<std::size_t>(c - 1)] = card.cell(slot, c);
        int32_t t = slot;
        for (int32_t from = holding[static_cast<std::size_t>(t)]; from != slot;
             from = holding[static_cast<std::size_t>(t)]) {
            placed[static_cast<std::size_t>(t)] = true;
            card.copy_entry(from, t);
            t = from;
        }
        placed[static_cast<std::size_t>(t)] = true;
#pragma GCC unroll 256
        for (int32_t c = 1; c <= ENTRY_COLUMNS; ++c)
            card.cell(t, c) = kept[static_cast<std::size_t>(c - 1)];
    }
}

}  // namespace

// After READ_FILE every post position 1..20 sits in exactly one slot: the file's entries first
// (running, then any scratched on the field screen), the missing ones after them, scratched and
// otherwise as ENTRY_SCRATCHED leaves a slot. Each horse is moved once, straight to the slot of
// its post position.
void arrange_by_post_position() {
    RaceCard& card = RACE_CARD;
    // A file that lists its horses in post order with none missing before the last (as most
    // are) leaves every post in its own slot already.
    bool in_place = true;
    for (int32_t slot = 1; slot <= ENTRY_SLOTS; ++slot)
        in_place = in_place && card.POST_POSITION(slot) == slot;
    if (!in_place) move_entries_to_their_posts(card);
    // FILE_SLOT is keyed by post position: every running entry now sits in its own slot.
    for (int32_t p = 1; p <= ENTRY_SLOTS; ++p)
        card.FILE_SLOT(p) = card.is_scratched(p) ? MISSING : p;
    card.ENTRY_COUNT = card.PROGRAM_ENTRIES;
}

}  // namespace dorb::card
