#pragma once
// Whether a race's starters have enough form to rate: a race of first-time starters (one made
// from the charts alone early in their archive, say) tells little of the picks.

namespace dorb::backtest {

// At least half the starters of the card, as outcome_of_card leaves it, have a past race.
bool half_the_starters_have_past_races();

}  // namespace dorb::backtest
