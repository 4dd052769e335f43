// dorb-backtest: predicts every saved race that holds results afresh, as dorb-predict would,
// and reports how the top three picks did: hit rates and the return on $2 bets.

#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/backtest.h"
#include "backtest/csv_rows.h"
#include "backtest/fit_run.h"
#include "backtest/html_page.h"
#include "backtest/judging_pool.h"
#include "backtest/progress.h"
#include "backtest/race_files.h"
#include "backtest/race_pricing.h"
#include "backtest/race_survey.h"
#include "backtest/report.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "card/track_list_for_run.h"
#include "odds/model_file.h"
#include "odds/model_file_message.h"
#include "util/data_files.h"
#include "util/file_units.h"
#include "util/message_text.h"
#include "util/text_utils.h"
#include "util/tool_options.h"

namespace {

using namespace dorb;

// A race file or a folder could not be read, a race's results are impossible, or memory ran
// out; the report is written all the same, save when memory ran out.
constexpr int EXIT_FILE_FAILED = 1;
// A wrong command line, no track reference file, a DORB.odds that cannot be used, or a CSV or
// page file that cannot be written.
constexpr int EXIT_CANNOT_START = 2;

constexpr const char* USAGE =
    "usage: dorb-backtest [--by SPLIT]... [--all] [--csv FILE] [--html FILE] [--track FILE]\n"
    "                     [-j N] PATH...\n"
    "       dorb-backtest --fit [--track FILE] PATH...\n"
    "Predicts each race file with results (or each one in the folders named) and reports how\n"
    "the picks did; with a DORB.odds from --fit, also the bets on its overlays.\n"
    "  --by SPLIT    also split the top pick's figures by track, class, distance, field (size),\n"
    "                jockey, trainer, surface, odds (final), layoff (days since the last race)\n"
    "                or margin (over the second pick); give it again for another split\n"
    "  --all         list every group, not only those of 10 races or more\n"
    "  --csv FILE    write one row per race to FILE\n"
    "  --fit         fit the odds line on the races instead and write it to DORB.odds\n"
    "  --html FILE   write the figures and charts as one page to FILE\n"
    "  -j N          read the races N at a time, on N cores (the same report)\n"
    "  --track FILE  the track reference file (default: DORB.trk in the current directory)\n"
    "  --help        show this text\n";

struct Options {
    std::vector<backtest::Split> splits;
    bool all_groups = false;
    const char* csv = nullptr;
    bool fit = false;
    const char* html = nullptr;
    int32_t jobs = 1;
    std::vector<std::string> paths;
};

// The most workers -j starts: more than a machine's cores gains nothing.
constexpr int32_t MOST_JOBS = 256;

// N of -j N, or of -jN; false unless a whole number from 1 to MOST_JOBS.
bool jobs_value(const char* text, int32_t& jobs) {
    if (!text || !util::is_digit(*text)) return false;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    if (*end != '\0' || value < 1 || value > MOST_JOBS) return false;
    jobs = static_cast<int32_t>(value);
    return true;
}

// 0 to go on, -1 after the help, else the exit status.
int parse(int argc, char** argv, Options& options) {
    util::ToolOptions words(argc, argv);
    for (;;) {
        // The one short option, as make and the compilers spell it.
        const char* word = words.value();
        if (word && std::strncmp(word, "-j", 2) == 0) {
            words.take_value();
            const char* count = word[2] != '\0' ? word + 2 : words.value();
            if (word[2] == '\0' && count) words.take_value();
            if (jobs_value(count, options.jobs)) continue;
            std::fprintf(stderr, "dorb-backtest: -j needs a number of jobs from 1 to %d\n",
                         static_cast<int>(MOST_JOBS));
            return EXIT_CANNOT_START;
        }
        const char* option = words.next();
        if (!option) break;
        if (std::strcmp(option, "--help") == 0) {
            std::fputs(USAGE, stdout);
            return -1;
        }
        if (std::strcmp(option, "--all") == 0) {
            options.all_groups = true;
            continue;
        }
        if (std::strcmp(option, "--fit") == 0) {
            options.fit = true;
            continue;
        }
        const char* value = words.value();
        if (std::strcmp(option, "--by") == 0) {
            backtest::Split split = backtest::Split::none;
            if (value && backtest::split_named(words.take_value(), split)) {
                options.splits.push_back(split);
                continue;
            }
            if (value)
                std::fprintf(stderr, "dorb-backtest: --by %s: not one of %s\n",
                             util::escaped_for_message(value).c_str(),
                             backtest::split_choices().c_str());
            else
                std::fprintf(stderr, "dorb-backtest: --by needs one of %s\n",
                             backtest::split_choices().c_str());
            return EXIT_CANNOT_START;
        }
        if (std::strcmp(option, "--csv") == 0 && value) {
            options.csv = words.take_value();
            continue;
        }
        if (std::strcmp(option, "--html") == 0 && value) {
            options.html = words.take_value();
            continue;
        }
        if (std::strcmp(option, "--track") == 0 && value) {
            if (card::set_track_reference_file(words.take_value())) continue;
            std::fputs("dorb-backtest: unusable track file name\n", stderr);
            return EXIT_CANNOT_START;
        }
        std::fprintf(stderr, "dorb-backtest: unknown option or value: %s\n",
                     util::escaped_for_message(option).c_str());
        std::fputs(USAGE, stderr);
        return EXIT_CANNOT_START;
    }
    for (int i = words.first_operand(); i < argc; ++i) options.paths.emplace_back(argv[i]);
    if (options.fit && (options.csv || options.html || !options.splits.empty())) {
        std::fputs("dorb-backtest: --fit takes none of --by, --csv and --html\n", stderr);
        return EXIT_CANNOT_START;
    }
    if (!options.paths.empty()) return 0;
    std::fputs(USAGE, stderr);
    return EXIT_CANNOT_START;
}

void complain(std::string_view file, std::string_view problem) {
    std::fprintf(stderr, "dorb-backtest: %s: %.*s\n", util::escaped_for_message(file).c_str(),
                 static_cast<int>(problem.size()), problem.data());
}

// DORB.odds, read once before any race: the run's odds line, or null without one. False, the
// reason on standard error, when there is one but it cannot be used.
bool load_odds_line(const odds::OddsModel*& line) {
    static odds::OddsModel model;
    util::DataPath path;
    const odds::ModelFileResult read = odds::load_model(model, path);
    line = read.status == odds::ModelFileStatus::read ? &model : nullptr;
    if (read.status == odds::ModelFileStatus::read ||
        read.status == odds::ModelFileStatus::not_found)
        return true;
    std::fprintf(stderr, "dorb-backtest: %s\n", odds::model_file_problem(read, path).c_str());
    return false;
}

// The owner of a file the run writes: closed, and checked, when the run ends.
class OutputFile {
  public:
    explicit OutputFile(const char* name) : file_(name ? std::fopen(name, "w") : nullptr) {}
    ~OutputFile() {
        if (file_) std::fclose(file_);
    }
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;
    bool open() const { return file_ != nullptr; }
    void write(std::string_view text) {
        if (file_ && std::fwrite(text.data(), 1, text.size(), file_) != text.size()) failed_ = true;
    }
    // False when anything could not be written.
    bool close() {
        if (!file_) return true;
        const bool closed = std::fclose(file_) == 0;
        file_ = nullptr;
        return closed && !failed_;
    }

  private:
    std::FILE* file_;
    bool failed_ = false;
};

// A file that could not be read or whose results are impossible.
bool has_message(backtest::FileStatus status) {
    return status != backtest::FileStatus::counted && status != backtest::FileStatus::no_results &&
           status != backtest::FileStatus::not_rated;
}

// The message for such a file: the record that could not be read, or what is impossible about
// the results.
void report_file(std::string_view file, backtest::FileStatus status, int32_t unreadable_line,
                 std::string_view fault, backtest::Progress& progress) {
    // A message starts on a line of its own; the progress line is drawn again after it.
    progress.wipe();
    switch (status) {
        case backtest::FileStatus::cannot_open:
            complain(file, "cannot open");
            break;
        case backtest::FileStatus::unreadable:
            std::fprintf(stderr, "dorb-backtest: %s: unreadable record at line %d\n",
                         util::escaped_for_message(file).c_str(),
                         static_cast<int>(unreadable_line));
            break;
        case backtest::FileStatus::impossible:
            complain(file, "impossible results, left out: " + std::string(fault));
            break;
        case backtest::FileStatus::counted:
        case backtest::FileStatus::no_results:
        case backtest::FileStatus::not_rated:
            break;
    }
}

int run_backtest(int argc, char** argv) {
    Options options;
    const int parsed = parse(argc, argv, options);
    if (parsed != 0) return parsed < 0 ? 0 : parsed;

    std::string problem;
    if (!card::hold_track_list_for_run(problem)) {
        std::fprintf(stderr, "dorb-backtest: %s\n", problem.c_str());
        return EXIT_CANNOT_START;
    }
    if (options.fit) return backtest::run_fit(options.paths);
    const odds::OddsModel* odds_line = nullptr;
    if (!load_odds_line(odds_line)) return EXIT_CANNOT_START;
    OutputFile csv(options.csv);
    OutputFile html(options.html);
    const std::array outputs = {std::pair{options.csv, &csv}, std::pair{options.html, &html}};
    for (const auto& [name, file] : outputs) {
        if (name && !file->open()) {
            complain(name, "cannot write");
            return EXIT_CANNOT_START;
        }
    }
    csv.write(backtest::csv_header());

    static backtest::Backtest run;
    for (const backtest::Split split : options.splits) run.split_by(split);
    run.all_groups = options.all_groups;
    run.keep_returns = options.html != nullptr;
    run.model = odds_line;
    const backtest::Progress::Clock::time_point start = backtest::Progress::Clock::now();
    backtest::RaceFileWalk walk(options.paths);
    // The jobs start before the survey, so that they have races to read while it runs; no
    // thread runs while they are started.
    std::optional<backtest::JudgingPool> pool;
    if (options.jobs > 1) {
        pool.emplace(options.jobs, run, options.csv != nullptr, walk);
        if (!pool->started()) {
            std::fputs("dorb-backtest: cannot start the jobs\n", stderr);
            return EXIT_CANNOT_START;
        }
    }
    backtest::RaceSurvey survey(options.paths, walk,
                                !pool ? backtest::RaceSurvey::Way::first
                                : ::isatty(STDERR_FILENO) == 1
                                    ? backtest::RaceSurvey::Way::beside
                                    : backtest::RaceSurvey::Way::from_the_walk);
    std::optional<backtest::Progress> progress;
    // What the survey passed over is named first, and the progress line drawn from then on.
    const auto surveyed = [&] {
        if (progress) return;
        std::vector<backtest::PassedOver> passed_over;
        std::size_t total = 0;
        survey.take(passed_over, total);
        for (const backtest::PassedOver& path : passed_over) {
            complain(path.path, path.problem);
            ++run.unreadable;
        }
        // The jobs began to read before the survey; one process, after it.
        progress.emplace(total, pool ? start : backtest::Progress::Clock::now());
    };
    if (!pool) surveyed();

    std::size_t read = 0;
    backtest::CsvRows rows;
    if (!pool) {
        const auto prediction = std::make_unique<predict::Prediction>();
        const auto verdict = std::make_unique<backtest::FileVerdict>();
        std::string file;
        while (walk.next(file)) {
            backtest::judge_file(file, odds_line, *prediction, *verdict);
            progress->update(read++, run.overall.races);
            run.count(*verdict);
            if (verdict->status == backtest::FileStatus::counted && options.csv) {
                rows.make(verdict->race);
                csv.write(rows.row());
            }
            if (has_message(verdict->status))
                report_file(file, verdict->status, verdict->unreadable_line, verdict->race.fault,
                            *progress);
        }
    } else {
        const auto record = std::make_unique<backtest::FileRecord>();
        int32_t races = 0;
        backtest::JudgingPool::Next next;
        while ((next = pool->next(*record)) == backtest::JudgingPool::Next::file) {
            const bool message = has_message(record->status);
            if (!progress && (message || survey.ready())) surveyed();
            if (progress) progress->update(read, races);
            ++read;
            if (record->status == backtest::FileStatus::counted) {
                ++races;
                run.keep_in_order(record->returns, record->odds);
                if (options.csv) csv.write(record->csv_row);
            }
            if (message)
                report_file(record->path, record->status, record->unreadable_line, record->fault,
                            *progress);
        }
        surveyed();
        if (next == backtest::JudgingPool::Next::stopped || !pool->add_shares(run)) {
            progress->wipe();
            std::fputs("dorb-backtest: a job stopped before its races were read\n", stderr);
            return EXIT_FILE_FAILED;
        }
    }
    progress->wipe();
    util::close_all_files();
    run.finish();
    std::fputs(backtest::format_report(run).c_str(), stdout);
    if (options.html)
        html.write(backtest::html_page(
            run, odds_line ? backtest::calibration_bands(run.priced_races, *odds_line)
                           : std::vector<backtest::CalibrationBand>{}));
    bool failed = run.unreadable > 0 || run.impossible > 0;
    for (const auto& [name, file] : outputs) {
        if (!file->close()) {
            complain(name, "cannot write");
            failed = true;
        }
    }
    if (std::fflush(stdout) != 0) {
        std::fputs("dorb-backtest: cannot write standard output\n", stderr);
        failed = true;
    }
    return failed ? EXIT_FILE_FAILED : 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run_backtest(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("dorb-backtest: out of memory\n", stderr);
        return EXIT_FILE_FAILED;
    }
}
