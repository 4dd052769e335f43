// The log's past-race table of a full field: 20 entries of 10 past races each, their recency
// order, speed ratios and figures formed into lines.
#include <benchmark/benchmark.h>

#include <array>

#include "predict/past_races.h"
#include "race_cards.h"

namespace {

using namespace dorb;

const card::RaceCard& full_field() {
    static const card::RaceCard saved = [] {
        bench::fill_race(1, card::ENTRY_SLOTS, card::PACELINES);
        return bench::RACE_CARD;
    }();
    return saved;
}

void BM_PastRaceTableFullField(benchmark::State& state) {
    const card::RaceCard& card = full_field();
    static std::array<predict::Line, predict::PAST_RACE_LINES> lines;
    int32_t count = 0;
    engine::StandardTimes standard_times;
    for (auto _ : state) {
        predict::past_race_lines(card, lines, count, standard_times);
        benchmark::DoNotOptimize(lines.data());
        benchmark::DoNotOptimize(count);
    }
    state.counters["lines"] = static_cast<double>(count);
}
BENCHMARK(BM_PastRaceTableFullField)->Unit(benchmark::kMicrosecond);

}  // namespace
