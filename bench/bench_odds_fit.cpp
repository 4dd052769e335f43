// The odds line's fit over a season and more of races: 10,000 races of 5 to 12 horses, b alone
// and a and b together with the morning line, from equal chances to the maximum.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <random>

#include "odds/fit.h"

namespace {

using namespace dorb;

constexpr int32_t RACES = 10'000;

// Winners drawn from a line with a = 0.8 and b = 0.015, with a fixed seed.
const odds::RaceSample& season() {
    // Built once, so both fits are timed on the same races.
    static const odds::RaceSample sample = [] {
        std::mt19937 random(2027);
        std::normal_distribution<double> score(330.0, 35.0);
        std::normal_distribution<double> noise(0.0, 0.6);
        std::uniform_real_distribution<double> draw(0.0, 1.0);
        odds::RaceSample made;
        std::array<double, odds::MAX_FIELD> scores{};
        std::array<double, odds::MAX_FIELD> odds_to_one{};
        std::array<double, odds::MAX_FIELD> log_chances{};
        std::array<double, odds::MAX_FIELD> chances{};
        for (int32_t r = 0; r < RACES; ++r) {
            // Field sizes go round from 5 to 12, so MAX_FIELD must be at least 12. The arrays are
            // reused from race to race and only their first n places are current, hence the spans
            // of n.
            const std::size_t n = 5 + static_cast<std::size_t>(r % 8);
            for (std::size_t i = 0; i < n; ++i) {
                scores[i] = std::round(score(random));
                // A higher score gives shorter odds: without noise, 330 gives exp(1.8), about
                // 6.05, and 380 gives exp(0.8), about 2.23. The exponential keeps the odds above
                // zero, as their logarithms need.
                odds_to_one[i] = std::exp(1.8 - (scores[i] - 330.0) / 50.0 + noise(random));
            }
            const std::span<const double> s(scores.data(), n);
            const std::span<const double> o(odds_to_one.data(), n);
            // Must come first: logit_chances reads the log chances filled in here.
            odds::morning_line_log_chances(o, std::span(log_chances.data(), n));
            odds::logit_chances(0.8, 0.015, s, std::span(log_chances.data(), n),
                                std::span(chances.data(), n));
            std::array<bool, odds::MAX_FIELD> won{};
            double total = 0.0;
            const double u = draw(random);
            // Walks the running total of the chances until it reaches u. With chances 0.5, 0.3,
            // 0.2 and u = 0.6, the total goes 0.5, 0.8 and the second horse wins. The last horse
            // takes whatever remains, so rounding in the sum cannot lead past the field.
            std::size_t winner = 0;
            while (winner + 1 < n && (total += chances[winner]) < u) ++winner;
            won[winner] = true;
            made.add_race(s, o, std::span<const bool>(won.data(), n));
        }
        return made;
    }();
    return sample;
}

void BM_FitScoreOnly(benchmark::State& state) {
    const odds::RaceSample& sample = season();
    for (auto _ : state) benchmark::DoNotOptimize(odds::fit_score_only(sample));
    // Counted in races, however many passes over them a fit makes.
    state.SetItemsProcessed(state.iterations() * RACES);
}
BENCHMARK(BM_FitScoreOnly)->Unit(benchmark::kMillisecond);

void BM_FitWithMorningLine(benchmark::State& state) {
    const odds::RaceSample& sample = season();
    for (auto _ : state) benchmark::DoNotOptimize(odds::fit_with_morning_line(sample));
    state.SetItemsProcessed(state.iterations() * RACES);
}
BENCHMARK(BM_FitWithMorningLine)->Unit(benchmark::kMillisecond);

}  // namespace
