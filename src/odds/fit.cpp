#include "odds/fit.h"

#include <array>
#include <cmath>

namespace dorb::odds {

namespace {

constexpr int32_t MAX_STEPS = 100;
constexpr int32_t MAX_HALVINGS = 40;
// Settled once a full step would raise the log-likelihood by less than this.
constexpr double SETTLED_GAIN = 1e-10;
// A step halved to nothing raises nothing: settled all the same when it was to gain this little.
constexpr double ROUNDING_GAIN = 1e-6;
// Curvature below this share of what it is at equal chances means the winners are told apart
// exactly and the coefficient runs off without limit.
constexpr double VANISHED_CURVATURE = 1e-6;
// The score and the morning line are taken as one when their correlation leaves this little.
constexpr double COLLINEAR = 1e-10;

// The log-likelihood of the winners at (a, b), its gradient and the information (the negated
// second derivatives).
struct Curvature {
    double log_likelihood = 0.0;
    double g_a = 0.0;
    double g_b = 0.0;
    double i_aa = 0.0;
    double i_ab = 0.0;
    double i_bb = 0.0;
};

Curvature curvature_at(const RaceSample& sample, bool with_morning_line, double a, double b) {
    Curvature c;
    std::array<double, MAX_FIELD> chances{};
    for (int32_t r = 0; r < sample.races(); ++r) {
        const SampleRace race = sample.race(r);
        if (with_morning_line && race.log_chances.empty()) continue;
        const std::span<const double> log_chances =
            with_morning_line ? race.log_chances : std::span<const double>();
        const std::size_t n = race.scores.size();
        const std::span<double> p(chances.data(), n);
        logit_chances(a, b, race.scores, log_chances, p);
        double mean_s = 0.0;
        double mean_q = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            mean_s += p[i] * race.scores[i];
            if (with_morning_line) mean_q += p[i] * log_chances[i];
        }
        for (std::size_t i = 0; i < n; ++i) {
            const double w = race.win_shares[i];
            const double ds = race.scores[i] - mean_s;
            const double dq = with_morning_line ? log_chances[i] - mean_q : 0.0;
            // Each share of the win counts its part of the race (the shares sum to one).
            if (w > 0.0) {
                c.log_likelihood += w * std::log(p[i]);
                c.g_b += w * ds;
                c.g_a += w * dq;
            }
            c.i_bb += p[i] * ds * ds;
            c.i_ab += p[i] * ds * dq;
            c.i_aa += p[i] * dq * dq;
        }
    }
    return c;
}

// The Newton step (da, db) from c; false when the information is singular.
bool newton_step(const Curvature& c, bool with_morning_line, double& da, double& db) {
    if (!with_morning_line) {
        if (!(c.i_bb > 0.0)) return false;
        da = 0.0;
        db = c.g_b / c.i_bb;
        return true;
    }
    const double det = c.i_aa * c.i_bb - c.i_ab * c.i_ab;
    if (!(c.i_aa > 0.0) || !(c.i_bb > 0.0) || !(det > COLLINEAR * c.i_aa * c.i_bb)) return false;
    da = (c.i_bb * c.g_a - c.i_ab * c.g_b) / det;
    db = (c.i_aa * c.g_b - c.i_ab * c.g_a) / det;
    return true;
}

Fit failed(Fit fit, FitStatus status, const char* problem) {
    fit.status = status;
    fit.problem = problem;
    fit.line.races = 0;
    return fit;
}

bool differ(std::span<const double> values) {
    for (double v : values)
        if (v != values[0]) return true;
    return false;
}

// What the races of the fit cannot tell, or nullptr; c is the information at equal chances.
// Values that differ nowhere are told exactly, since rounding leaves their information a little
// above 0.
const char* unidentified(const RaceSample& sample, const Curvature& c, bool with_morning_line) {
    bool scores_differ = false;
    bool morning_lines_differ = false;
    for (int32_t r = 0; r < sample.races(); ++r) {
        const SampleRace race = sample.race(r);
        if (with_morning_line && race.log_chances.empty()) continue;
        scores_differ = scores_differ || differ(race.scores);
        morning_lines_differ = morning_lines_differ || differ(race.log_chances);
    }
    if (!scores_differ || !(c.i_bb > 0.0)) return "the scores do not differ within any race";
    if (!with_morning_line) return nullptr;
    if (!morning_lines_differ || !(c.i_aa > 0.0))
        return "the morning line does not differ within any race";
    if (!(c.i_aa * c.i_bb - c.i_ab * c.i_ab > COLLINEAR * c.i_aa * c.i_bb))
        return "the scores and the morning line rise and fall together";
    return nullptr;
}

Fit fit_line(const RaceSample& sample, bool with_morning_line) {
    Fit fit;
    const int32_t races = with_morning_line ? sample.races_with_morning_line() : sample.races();
    if (races == 0)
        return failed(fit, FitStatus::no_races,
                      with_morning_line ? "no race with a known winner has a morning line"
                                        : "no race with a known winner");
    double a = 0.0;
    double b = 0.0;
    Curvature c = curvature_at(sample, with_morning_line, a, b);
    const Curvature at_start = c;
    if (const char* problem = unidentified(sample, c, with_morning_line))
        return failed(fit, FitStatus::not_identified, problem);

    bool settled = false;
    while (!settled && fit.steps < MAX_STEPS) {
        double da = 0.0;
        double db = 0.0;
        if (!newton_step(c, with_morning_line, da, db)) break;
        const double gain = c.g_a * da + c.g_b * db;
        if (gain < 2.0 * SETTLED_GAIN) {
            settled = true;
            break;
        }
        ++fit.steps;
        double t = 1.0;
        bool raised = false;
        for (int32_t h = 0; h < MAX_HALVINGS && !raised; ++h, t *= 0.5) {
            const Curvature trial = curvature_at(sample, with_morning_line, a + t * da, b + t * db);
            if (trial.log_likelihood > c.log_likelihood) {
                a += t * da;
                b += t * db;
                c = trial;
                raised = true;
            }
        }
        if (!raised) {
            settled = gain < 2.0 * ROUNDING_GAIN;
            break;
        }
    }
    // Curvature that has all but vanished: the winners are told apart exactly, and the
    // maximum is at no finite value.
    if (!(c.i_bb > VANISHED_CURVATURE * at_start.i_bb) ||
        (with_morning_line && !(c.i_aa > VANISHED_CURVATURE * at_start.i_aa)))
        return failed(fit, FitStatus::not_identified,
                      "the winners are told apart exactly, so the weights grow without limit");
    if (!settled)
        return failed(fit, FitStatus::not_settled, "the fit did not settle within its steps");

    fit.status = FitStatus::fitted;
    fit.line = FittedLine{a, b, races, c.log_likelihood};
    if (with_morning_line) {
        const double det = c.i_aa * c.i_bb - c.i_ab * c.i_ab;
        fit.a_error = std::sqrt(c.i_bb / det);
        fit.b_error = std::sqrt(c.i_aa / det);
    } else {
        fit.b_error = std::sqrt(1.0 / c.i_bb);
    }
    return fit;
}

}  // namespace

Fit fit_score_only(const RaceSample& sample) {
    return fit_line(sample, false);
}

Fit fit_with_morning_line(const RaceSample& sample) {
    return fit_line(sample, true);
}

}  // namespace dorb::odds
