#pragma once
// How well a model's odds line tells the winners of a sample: the log-likelihood per race of
// equal chances, of the morning line alone, of the score alone and of both, and a calibration
// table of the chances it gives against how often those horses won.

#include <array>
#include <cstdint>

#include "odds/odds_line.h"
#include "odds/race_sample.h"

namespace dorb::odds {

// The bands of predicted chance, by their upper edges: below 5 %, 5-10 %, 10-15 %, 15-20 %,
// 20-30 %, 30-40 %, 40-50 %, 50 % and more. Narrow where most horses are, wide where few are.
inline constexpr std::array<double, 8> BAND_TOPS{0.05, 0.10, 0.15, 0.20, 0.30, 0.40, 0.50, 1.0};
inline constexpr int32_t BANDS = static_cast<int32_t>(BAND_TOPS.size());

struct CalibrationBand {
    int32_t horses = 0;
    double chances = 0.0;  // the sum of the chances given to them
    double wins = 0.0;     // the sum of their win shares (a dead heat's winner counts its share)
};

// Log-likelihoods are per race. The figures with the morning line are over the races that have
// one, beside equal chances over those same races; all of them are 0 when there is none, and
// with_morning_line is 0 too when the model has no fit with the morning line.
struct Figures {
    int32_t races = 0;
    double equal_chances = 0.0;
    double score_only = 0.0;
    int32_t morning_line_races = 0;
    double morning_line_equal_chances = 0.0;
    double morning_line = 0.0;  // the morning line's own chances q, as they are
    double with_morning_line = 0.0;
    // The chances each race is priced by (line_for_race), horse by horse.
    std::array<CalibrationBand, BANDS> calibration{};
};

Figures figures_of(const RaceSample& sample, const OddsModel& model);

// The band a chance falls in.
int32_t band_of(double chance);

// 1 - LL / LL0: the share of equal chances' log-likelihood the line explains.
double pseudo_r_squared(double log_likelihood, double equal_chances);

}  // namespace dorb::odds
