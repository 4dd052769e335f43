#pragma once
// Every start of every horse in a set of charts, by horse: a horse's earlier starts are found
// with one search, however many charts there are.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "card/race_card.h"
#include "results/chart.h"

namespace dorb::results {

struct ChartStart {
    const Chart* chart = nullptr;
    const ChartRace* race = nullptr;
    const ChartEntry* entry = nullptr;
    bool favourite = false;  // went off at the lowest final odds of its race
};

using PastStarts = std::array<ChartStart, card::PACELINES>;

// Holds pointers into the charts: they must outlive it, unmoved.
class HorseIndex {
  public:
    // Each race once: of a race the charts give again, the copy that counts.
    void add_race(const Chart& chart, const ChartRace& race);
    // Once every race is added, before the first search.
    void sort();
    // The horse's starts on days before day, most recent first, at most ten; their count.
    // A horse is known by name_key: a dh- or dq- mark, a country suffix, case, spacing and
    // punctuation are no part of its name.
    std::size_t earlier_starts(std::string_view name, int32_t day, PastStarts& starts) const;

  private:
    struct Record {
        std::string key;
        ChartStart start;
    };
    std::vector<Record> records_;
};

}  // namespace dorb::results
