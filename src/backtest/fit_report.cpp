/*
 * Lays out the text of an odds fit: which races were used, how well each fitted line tells the
 * winners, the weights found and a table of predicted against actual wins. The append functions
 * each add one block to a string the caller owns, and fit_report calls them in printing order
 * after the opening block. That opening block also stands alone, for a run that ends without a
 * fit. Nothing is computed here beyond percentages and the pseudo-R-squared, so the figures have
 * to arrive ready.
 */
#include "backtest/fit_report.h"

#include <cstdio>

#include "odds/model_file.h"
#include "util/append_formatted.h"

namespace dorb::backtest {

namespace {

// When known is false the figures are not read, so a caller may pass whatever the fields hold.
// Otherwise equal_chances must be over the same races as per_race, or the pseudo-R-squared
// compares two different samples.
void append_likelihood(std::string& out, const char* name, bool known, double per_race,
                       double equal_chances) {
    if (!known) {
        util::append_formatted(out, "%-24s %14s\n", name, "not known");
        return;
    }
    util::append_formatted(out, "%-24s %14.4f %10.4f\n", name, per_race,
           odds::pseudo_r_squared(per_race, equal_chances));
}

void append_likelihoods(std::string& out, const odds::Figures& f, bool fitted_with_morning_line) {
    util::append_formatted(out, "%-24s %14s %10s\n%-24s %14s\n", "", "Log-likelihood", "Pseudo-R2", "", "per race");
    util::append_formatted(out, "%-24s %14.4f\n", "Equal chances", f.equal_chances);
    const bool morning_line = f.morning_line_races > 0;
    append_likelihood(out, "Morning line alone", morning_line, f.morning_line,
                      f.morning_line_equal_chances);
    append_likelihood(out, "DORB score alone", true, f.score_only, f.equal_chances);
    // This row needs both races with a morning line and a second fit that succeeded; a failed fit
    // reads "not known" here and append_weights gives its reason.
    append_likelihood(out, "Score and morning line", morning_line && fitted_with_morning_line,
                      f.with_morning_line, f.morning_line_equal_chances);
    // Said when the morning-line races are a proper part of the sample, because those rows then
    // rest on another baseline than the "Equal chances" row above. With no such races the rows
    // already read "not known".
    if (morning_line && f.morning_line_races < f.races)
        util::append_formatted(out,
               "The morning-line rows are over the %d races with a morning line, against\n"
               "equal chances there: %.4f.\n",
               f.morning_line_races, f.morning_line_equal_chances);
    out += '\n';
}

void append_weights(std::string& out, const odds::Fit& score_only,
                    const odds::Fit& with_morning_line) {
    util::append_formatted(out, "%-24s b = %.6g (standard error %.2g)\n", "Score alone:", score_only.line.b,
           score_only.b_error);
    if (with_morning_line.status == odds::FitStatus::fitted)
        util::append_formatted(out, "%-24s a = %.6g (standard error %.2g)\n%-24s b = %.6g (standard error %.2g)\n",
               "Score and morning line:", with_morning_line.line.a, with_morning_line.a_error, "",
               with_morning_line.line.b, with_morning_line.b_error);
    else
        util::append_formatted(out, "%-24s not fitted: %s\n", "Score and morning line:", with_morning_line.problem);
    // The copy into a std::string gives %s the ending NUL that a view does not promise. The
    // sentence is true only once the model file has been written, so the report has to be made
    // after that.
    util::append_formatted(out, "Written to %s.\n\n", std::string(odds::MODEL_FILE_NAME.view()).c_str());
}

void append_calibration(std::string& out, const odds::Figures& f) {
    util::append_formatted(out, "%-10s %8s %11s %8s\n", "Chance", "Horses", "Predicted", "Won");
    double bottom = 0.0;
    for (int32_t b = 0; b < odds::BANDS; ++b) {
        const double top = odds::BAND_TOPS[static_cast<std::size_t>(b)];
        const odds::CalibrationBand& band = f.calibration[static_cast<std::size_t>(b)];
        char label[16];
        std::snprintf(label, sizeof label, "%.0f-%.0f %%", 100.0 * bottom, 100.0 * top);
        // Moved up before the empty-band test, so that a skipped band still sets the lower limit
        // of the next one.
        bottom = top;
        // An empty band keeps its row, with dashes, and avoids a division by zero below.
        if (band.horses == 0) {
            util::append_formatted(out, "%-10s %8d %11s %8s\n", label, 0, "-", "-");
            continue;
        }
        // Chances are a sum over the band's horses: 40 horses with chances adding up to 5.0 and 6
        // wins print 12.5 % predicted and 15.0 % won.
        util::append_formatted(out, "%-10s %8d %9.1f %% %6.1f %%\n", label, band.horses,
               100.0 * band.chances / band.horses, 100.0 * band.wins / band.horses);
    }
}

}  // namespace

std::string fit_passed_over_text(const FitRaces& races) {
    std::string out;
    util::append_formatted(out, "DORB odds fit: %d races with a known winner, %d of them with a morning line\n",
           races.sample.races(), races.sample.races_with_morning_line());
    util::append_formatted(out,
           "Passed over: %d with a horse not rated, %d without a winner, %d without results,\n"
           "%d with impossible results, %d unreadable.\n\n",
           races.not_rated, races.no_winner, races.no_results, races.impossible,
           races.unreadable);
    return out;
}

std::string fit_report(const FitRaces& races, const odds::Fit& score_only,
                       const odds::Fit& with_morning_line, const odds::Figures& figures) {
    std::string out = fit_passed_over_text(races);
    append_likelihoods(out, figures, with_morning_line.status == odds::FitStatus::fitted);
    append_weights(out, score_only, with_morning_line);
    append_calibration(out, figures);
    return out;
}

}  // namespace dorb::backtest
