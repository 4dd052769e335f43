#pragma once
// The odds line fitted by maximum likelihood: Newton's method on the conditional logit's
// log-likelihood of the winners, which is concave, so the one maximum is found from equal
// chances (a = b = 0) with the step halved whenever it would lower the likelihood.

#include <cstdint>

#include "odds/odds_line.h"
#include "odds/race_sample.h"

namespace dorb::odds {

enum class FitStatus {
    fitted,
    no_races,        // no race to fit on
    not_identified,  // the races cannot tell a value for the coefficient (problem says why)
    not_settled,     // no maximum within the steps allowed
};

struct Fit {
    FitStatus status = FitStatus::no_races;
    FittedLine line;  // races 0 unless fitted
    // The standard errors of the coefficients, from the curvature at the maximum.
    double a_error = 0.0;
    double b_error = 0.0;
    int32_t steps = 0;
    const char* problem = "";  // for a message; empty when fitted
};

// b alone, over every race of the sample.
Fit fit_score_only(const RaceSample& sample);
// a and b together, over the races with a morning line.
Fit fit_with_morning_line(const RaceSample& sample);

}  // namespace dorb::odds
