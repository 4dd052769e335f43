/*
 * Fits the odds line on race files and writes the model file. run_fit walks the files and passes
 * each to add_fit_race, which loads it into the one shared race card, predicts it and either adds
 * it to the sample or counts why not. After the walk the score-only line is fitted, then the line
 * with the morning line, then the model is written and the report printed. The first fit is
 * required and the second optional. Problems go to standard error and do not stop the walk, but
 * they do show in the exit status.
 */
#include "backtest/fit_run.h"

#include <array>
#include <cstdio>
#include <memory>

#include "backtest/fit_report.h"
#include "backtest/race_files.h"
#include "backtest/race_outcome.h"
#include "card/race_file.h"
#include "odds/fit.h"
#include "odds/model_file.h"
#include "predict/morning_line.h"
#include "predict/prediction.h"
#include "util/file_units.h"
#include "util/message_text.h"

namespace dorb::backtest {

namespace {

constexpr int EXIT_FILE_FAILED = 1;
constexpr int EXIT_NO_FIT = 3;

// The precision bounds the print to the view's length, as a view need not end in a NUL.
void complain(const std::string& name, std::string_view problem) {
    std::fprintf(stderr, "dorb-backtest: %s: %.*s\n", util::escaped_for_message(name).c_str(),
                 static_cast<int>(problem.size()), problem.data());
}

}  // namespace

// Each call overwrites the shared card and the prediction, so races must be added one at a time.
// Exactly one counter of passed-over or unreadable races goes up unless the race is used; files
// counts those that loaded, used or not.
FitFile add_fit_race(const std::string& name, predict::Prediction& prediction, FitRaces& races) {
    const int32_t result = card::load_race_file(std::string_view(name));
    if (result != 0) {
        // A file that cannot be opened is counted here too, which lets run_fit test this one
        // counter for both failures.
        ++races.unreadable;
        return result == -1 ? FitFile::cannot_open : FitFile::unreadable;
    }
    ++races.files;
    // Lays the card out by post, scratches the horses that did not start and predicts the race
    // as the backtest does; every horse's score is taken, not the top three only.
    RaceOutcome outcome;
    if (!outcome_of_card(outcome, prediction)) {
        ++races.no_results;
        return FitFile::passed_over;
    }
    if (!outcome.fault.empty()) {
        ++races.impossible;
        return FitFile::passed_over;
    }
    const card::RaceCard& c = card::RACE_CARD;
    // The three arrays run in step by rank in the prediction, not by post: index k is the same
    // horse in each. Only the first n slots are handed on.
    std::array<double, card::ENTRY_SLOTS> scores{};
    std::array<double, card::ENTRY_SLOTS> morning_lines{};
    std::array<bool, card::ENTRY_SLOTS> won{};
    const auto n = static_cast<std::size_t>(prediction.ranked_count);
    for (std::size_t k = 0; k < n; ++k) {
        const predict::Prediction::Ranked& horse = prediction.ranked[k];
        if (horse.score == predict::UNRATED_SCORE) {
            ++races.not_rated;
            // One unrated horse passes over the whole race. Leaving here is harmless to the
            // sample, as nothing is added to it before the loop has ended.
            return FitFile::passed_over;
        }
        scores[k] = horse.score;
        // Laid out by post: the horse at a post is in the slot of that number.
        morning_lines[k] = predict::morning_line_of(c, horse.post);
        // Horses that dead-heat for first would each be marked as winners.
        won[k] = c.FINISH_POSITION(horse.post) == 1;
    }
    if (!races.sample.add_race(std::span(scores.data(), n), std::span(morning_lines.data(), n),
                               std::span(won.data(), n))) {
        ++races.no_winner;
        return FitFile::passed_over;
    }
    return FitFile::used;
}

int run_fit(const std::vector<std::string>& paths) {
    std::vector<PassedOver> passed_over;
    std::size_t count = 0;
    survey_race_files(paths, passed_over, count);
    for (const PassedOver& path : passed_over) complain(path.path, path.problem);

    const auto fit_races = std::make_unique<FitRaces>();
    FitRaces& races = *fit_races;
    const auto prediction = std::make_unique<predict::Prediction>();
    RaceFileWalk walk(paths);
    std::string file;
    while (walk.next(file)) {
        switch (add_fit_race(file, *prediction, races)) {
            case FitFile::cannot_open:
                complain(file, "cannot open");
                break;
            case FitFile::unreadable:
                // The line number belongs to the latest load, so it has to be asked for before the
                // walk goes on to another file.
                std::fprintf(stderr, "dorb-backtest: %s: unreadable record at line %d\n",
                             util::escaped_for_message(file).c_str(),
                             static_cast<int>(card::last_record_line()));
                break;
            case FitFile::used:
            case FitFile::passed_over:
                break;
        }
    }
    util::close_all_files();
    // Races passed over for their results or ratings do not count against this; they were read.
    const bool read_all = races.unreadable == 0 && passed_over.empty();

    // Without this line there is no model: the run ends before the file is touched.
    const odds::Fit score_only = odds::fit_score_only(races.sample);
    if (score_only.status != odds::FitStatus::fitted) {
        std::fputs(fit_passed_over_text(races).c_str(), stdout);
        std::fprintf(stderr, "dorb-backtest: cannot fit the odds line: %s\n", score_only.problem);
        return EXIT_NO_FIT;
    }
    const odds::Fit with_morning_line = odds::fit_with_morning_line(races.sample);
    odds::OddsModel model;
    model.score_only = score_only.line;
    // If the second fit failed, the model keeps its default for this line and the run still
    // succeeds.
    if (with_morning_line.status == odds::FitStatus::fitted)
        model.with_morning_line = with_morning_line.line;
    // Written before the report, which states that the file has been written.
    if (!odds::write_model_file(odds::MODEL_FILE_NAME, model)) {
        std::fputs(fit_passed_over_text(races).c_str(), stdout);
        complain(std::string(odds::MODEL_FILE_NAME.view()), "cannot write");
        return EXIT_NO_FIT;
    }
    std::fputs(
        fit_report(races, score_only, with_morning_line, odds::figures_of(races.sample, model))
            .c_str(),
        stdout);
    // Buffered output may fail only when it is flushed, on a full disk for example; flushing here
    // lets the exit status tell.
    if (std::fflush(stdout) != 0) {
        std::fputs("dorb-backtest: cannot write standard output\n", stderr);
        return EXIT_FILE_FAILED;
    }
    return read_all ? 0 : EXIT_FILE_FAILED;
}

}  // namespace dorb::backtest
