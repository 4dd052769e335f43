#pragma once
// The odds line over a backtest: each race's starters priced as the odds page prices a field,
// the bets on the overlays and the line's calibration over the run.

#include <span>
#include <vector>

#include "backtest/charts.h"
#include "backtest/race_outcome.h"
#include "odds/odds_line.h"
#include "odds/race_sample.h"
#include "predict/prediction.h"

namespace dorb::backtest {

// Prices the predicted race on the card by the model's line (no model: not priced), with the
// starters' results. A field with a horse the engine could not rate is not priced: the line is
// fitted on rated fields only.
void price_race(const odds::OddsModel* model, const card::RaceCard& card,
                const predict::Prediction& prediction, const Starters& starters, RaceOdds& odds);

// The horse's final odds are known and longer than its fair odds.
bool is_overlay_bet(const PricedHorse& horse);

// Adds a priced race to the sample the calibration is worked from; a race without a winner or
// with a single starter tells the calibration nothing and is not added.
void add_to_sample(const RaceOdds& odds, odds::RaceSample& sample);

// The line's calibration over the sample, as the fit's report bands it: one band a range of
// chances holding at least one horse.
std::vector<CalibrationBand> calibration_bands(const odds::RaceSample& sample,
                                               const odds::OddsModel& model);

}  // namespace dorb::backtest
