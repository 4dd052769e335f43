/*
 * Measures how well an odds model accounts for the winners of a sample of races. figures_of goes
 * through the races once, adding up the winners' log-likelihood under several sets of chances, and
 * at the end turns the sums into averages per race. The same pass sorts the horses into bands by
 * priced chance, to set chances against wins.
 */
#include "odds/figures.h"

#include <cmath>

namespace dorb::odds {

namespace {

// The log-likelihood of the race's winners under the chances.
double winners_log_likelihood(const SampleRace& race, std::span<const double> chances) {
    // Horses without a win share are skipped, as 0 times log(0) would be NaN. Shares of 0.5 at
    // chances 0.2 and 0.1 give about -1.96.
    double total = 0.0;
    for (std::size_t i = 0; i < race.scores.size(); ++i)
        if (race.win_shares[i] > 0.0) total += race.win_shares[i] * std::log(chances[i]);
    return total;
}

double per_race(double total, int32_t races) {
    return races > 0 ? total / races : 0.0;
}

}  // namespace

// A chance equal to a band's top goes to the next band; the last band takes all the rest.
int32_t band_of(double chance) {
    int32_t band = 0;
    while (band < BANDS - 1 && chance >= BAND_TOPS[static_cast<std::size_t>(band)]) ++band;
    return band;
}

// With -1.5 against -2.0 for equal chances this is 0.25. equal_chances must not be 0.
double pseudo_r_squared(double log_likelihood, double equal_chances) {
    return 1.0 - log_likelihood / equal_chances;
}

Figures figures_of(const RaceSample& sample, const OddsModel& model) {
    Figures f;
    const bool has_morning_line_fit = model.with_morning_line.races > 0;
    std::array<double, MAX_FIELD> chances{};
    for (int32_t r = 0; r < sample.races(); ++r) {
        const SampleRace race = sample.race(r);
        const std::size_t n = race.scores.size();
        const std::span<double> p(chances.data(), n);
        // A field of 8 gives -log(8), about -2.08.
        const double equal = -std::log(static_cast<double>(n));
        ++f.races;
        f.equal_chances += equal;
        logit_chances(0.0, model.score_only.b, race.scores, {}, p);
        f.score_only += winners_log_likelihood(race, p);
        const bool has_morning_line = !race.log_chances.empty();
        if (has_morning_line) {
            ++f.morning_line_races;
            f.morning_line_equal_chances += equal;
            for (std::size_t i = 0; i < n; ++i) p[i] = std::exp(race.log_chances[i]);
            f.morning_line += winners_log_likelihood(race, p);
            if (has_morning_line_fit) {
                logit_chances(model.with_morning_line.a, model.with_morning_line.b, race.scores,
                              race.log_chances, p);
                f.with_morning_line += winners_log_likelihood(race, p);
            }
        }
        // Each set of chances overwrites p, so its sum must be taken before the next call.
        priced_chances(model, race.scores, race.log_chances, p);
        for (std::size_t i = 0; i < n; ++i) {
            CalibrationBand& band = f.calibration[static_cast<std::size_t>(band_of(p[i]))];
            ++band.horses;
            band.chances += p[i];
            band.wins += race.win_shares[i];
        }
    }
    f.equal_chances = per_race(f.equal_chances, f.races);
    f.score_only = per_race(f.score_only, f.races);
    // Averaged over the races with a morning line only, so both sides of that comparison cover the
    // same races.
    f.morning_line_equal_chances = per_race(f.morning_line_equal_chances, f.morning_line_races);
    f.morning_line = per_race(f.morning_line, f.morning_line_races);
    f.with_morning_line = per_race(f.with_morning_line, f.morning_line_races);
    return f;
}

}  // namespace dorb::odds
