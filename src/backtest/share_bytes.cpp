// A backtest's share of the files, tallied by a worker, sent to the run and added to its
// figures: every count and tally, member by member, the groups of each split by their keys.

#include <cstdint>

#include "backtest/backtest.h"
#include "backtest/wire_bytes.h"

namespace dorb::backtest {

namespace {

// Trivially copyable types can be sent as their raw bytes. A member such as a string or a map
// would put pointers in those bytes, with no meaning in another process, so adding one stops the
// build here.
static_assert(std::is_trivially_copyable_v<PickTally> && std::is_trivially_copyable_v<PoolTally> &&
              std::is_trivially_copyable_v<OverlayTally>);

// The order of these calls is the format: nothing in the bytes names a member, and add_tally must
// take the same members in the same order. A new member of Tally needs a line in both, and one in
// its operator+= too.
void put_tally(std::string& out, const Tally& tally) {
    put_bytes(out, tally.races);
    put_bytes(out, tally.starters);
    put_bytes(out, tally.random_wins);
    put_bytes(out, tally.picks);
    // The map goes out as its size and then its pairs, so that the reader knows where the exotics
    // begin.
    put_bytes(out, static_cast<uint64_t>(tally.by_margin.size()));
    for (const auto& [margin, top] : tally.by_margin) {
        put_bytes(out, margin);
        put_bytes(out, top);
    }
    put_bytes(out, tally.exotics);
    put_bytes(out, tally.favourite);
    put_bytes(out, tally.top_against_favourite);
    put_bytes(out, tally.overlays);
}

// Adds the tally put_tally wrote to the one given.
bool add_tally(ByteReader& in, Tally& sum) {
    // Read into a tally of its own and added at the end, so that bytes running out halfway leave
    // the sum as it was.
    Tally tally;
    uint64_t margins = 0;
    if (!in.take(tally.races) || !in.take(tally.starters) || !in.take(tally.random_wins) ||
        !in.take(tally.picks) || !in.take(margins))
        return false;
    for (uint64_t n = 0; n < margins; ++n) {
        int32_t margin = 0;
        PickTally top;
        if (!in.take(margin) || !in.take(top)) return false;
        // The pairs were written in rising order of margin, so each belongs at the end and the
        // hint spares a search.
        tally.by_margin.emplace_hint(tally.by_margin.end(), margin, top);
    }
    if (!in.take(tally.exotics) || !in.take(tally.favourite) ||
        !in.take(tally.top_against_favourite) || !in.take(tally.overlays))
        return false;
    sum += tally;
    return true;
}

// A GroupKey holds a string and goes out in two parts; other keys go out as they are. The choice
// is made at compile time, as a plain key has no order or label to name.
template <typename Key>
void put_key(std::string& out, const Key& key) {
    if constexpr (std::is_same_v<Key, GroupKey>) {
        put_bytes(out, key.order);
        put_text(out, key.label);
    } else {
        put_bytes(out, key);
    }
}

template <typename Key>
bool take_key(ByteReader& in, Key& key) {
    if constexpr (std::is_same_v<Key, GroupKey>) {
        std::string_view label;
        if (!in.take(key.order) || !in.take_text(label)) return false;
        // Copies the label out of the view, so that the key owns its text once the bytes are gone.
        key.label.assign(label);
        return true;
    } else {
        return in.take(key);
    }
}

// The groups of a split, or the margin split's races by margin: their count, then each key and
// its tally in key order.
template <typename Key>
void put_groups(std::string& out, const std::map<Key, Tally>& groups) {
    put_bytes(out, static_cast<uint64_t>(groups.size()));
    for (const auto& [key, tally] : groups) {
        put_key(out, key);
        put_tally(out, tally);
    }
}

template <typename Key>
bool add_groups(ByteReader& in, std::map<Key, Tally>& groups) {
    uint64_t count = 0;
    if (!in.take(count)) return false;
    for (uint64_t n = 0; n < count; ++n) {
        Key key{};
        // The key is read before groups[key] is reached. A key new to the run starts from an empty
        // tally, and one already there is added to: 2 races here and 3 in the share make 5.
        if (!take_key(in, key) || !add_tally(in, groups[key])) return false;
    }
    return true;
}

}  // namespace

// Writes the counters, the overall tally, the races by margin and then the sections' groups;
// add_share reads them back in this order.
void Backtest::put_share(std::string& out) const {
    for (const int32_t counter : {no_results, not_rated, impossible, with_past_races, unreadable})
        put_bytes(out, counter);
    put_tally(out, overall);
    put_groups(out, by_margin_);
    put_bytes(out, static_cast<uint64_t>(sections.size()));
    for (const Section& section : sections) put_groups(out, section.groups);
}

// False means the bytes do not fit: they end early, hold another number of sections or have some
// left over. What was added before that stays added, so the figures are then no longer whole.
bool Backtest::add_share(std::string_view bytes) {
    ByteReader in(bytes);
    for (int32_t* counter : {&no_results, &not_rated, &impossible, &with_past_races, &unreadable}) {
        int32_t share = 0;
        if (!in.take(share)) return false;
        *counter += share;
    }
    uint64_t section_count = 0;
    // Groups carry no name of their section and are matched by position, so both sides need the
    // same sections in the same order.
    if (!add_tally(in, overall) || !add_groups(in, by_margin_) || !in.take(section_count) ||
        section_count != sections.size())
        return false;
    for (Section& section : sections)
        if (!add_groups(in, section.groups)) return false;
    return in.done();
}

}  // namespace dorb::backtest
