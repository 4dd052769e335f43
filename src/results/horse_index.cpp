/*
 * Finds a horse's earlier starts by binary search over one vector sorted by name key, then day.
 * add_race appends a record for each named starter, sort puts them in order, and earlier_starts
 * searches them. Adding a race after sort requires sorting again.
 */
#include "results/horse_index.h"

#include <algorithm>
#include <tuple>

#include "results/horse_names.h"

namespace dorb::results {

namespace {

// A horse does not run twice a day; the track and race number only make the order certain.
auto order_of(const std::string& key, const ChartStart& start) {
    // The tuple holds views into the key and the chart, so it must not outlive them.
    const card::TrackCode& track = start.chart->track;
    return std::make_tuple(std::string_view(key), start.chart->day_number,
                           std::string_view(track.data(), track.size()), start.race->number);
}

}  // namespace

void HorseIndex::add_race(const Chart& chart, const ChartRace& race) {
    // Odds of 250, 180 and 180 make both starters at 180 favourites. A starter without a usable
    // name still counts towards the lowest odds, though it gets no record.
    int64_t lowest_odds = NOT_KNOWN;
    for (const ChartEntry& entry : race.entries)
        if (entry.odds >= 0 && (lowest_odds < 0 || entry.odds < lowest_odds))
            lowest_odds = entry.odds;
    for (const ChartEntry& entry : race.entries) {
        std::string key = name_key(entry.name);
        if (key.empty()) continue;
        records_.push_back(
            {std::move(key),
             {&chart, &race, &entry, lowest_odds >= 0 && entry.odds == lowest_odds}});
    }
}

void HorseIndex::sort() {
    std::sort(records_.begin(), records_.end(), [](const Record& a, const Record& b) {
        return order_of(a.key, a.start) < order_of(b.key, b.start);
    });
}

std::size_t HorseIndex::earlier_starts(std::string_view name, int32_t day,
                                       PastStarts& starts) const {
    const std::string key = name_key(name);
    if (key.empty()) return 0;
    // The first of the horse's starts on day or later; the ones before it are earlier.
    const auto later = std::lower_bound(
        records_.begin(), records_.end(), std::pair<std::string_view, int32_t>(key, day),
        [](const Record& record, const std::pair<std::string_view, int32_t>& wanted) {
            // Must agree with the order set by sort, which compares key and then day.
            const int compared = std::string_view(record.key).compare(wanted.first);
            return compared < 0 ||
                   (compared == 0 && record.start.chart->day_number < wanted.second);
        });
    std::size_t count = 0;
    // Walks back from the found place: with starts on days 100, 120 and 150, asking for day 150
    // gives 120, then 100. It ends at another horse's record or when starts is full.
    for (auto at = later; at != records_.begin() && count < starts.size();) {
        --at;
        if (at->key != key) break;
        starts[count++] = at->start;
    }
    return count;
}

}  // namespace dorb::results
