// dorb-results: records the official results of result charts in the matching race files, and
// makes race files from the charts alone for the races that have none.

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "results/chart.h"
#include "results/created_files.h"
#include "results/race_results.h"
#include "results/results_run.h"
#include "util/batch_folder.h"
#include "util/file_units.h"
#include "util/message_text.h"
#include "util/text_utils.h"
#include "util/tool_options.h"

namespace {

using namespace dorb;

// Works in stages: the charts named are all read first, a list of race files is drawn up from
// them, the files are written according to the run mode, and only then is each race reported. The
// RaceFile entries tie the stages together: they point into the charts by index and carry the
// outcome of the writing, so the chart list must stay as it is once they exist. A failure at a
// stage sets the exit status to 1, and in the modes that make race files an unreadable chart ends
// the run before writing.
constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

constexpr const char* USAGE =
    "usage: dorb-results [--dir DIR] CHARTFILE...\n"
    "       dorb-results --create | --rebuild [--dir DIR] CHARTFILE...\n"
    "Writes the results of each race of the result charts into its race file.\n"
    "  --create   also make a race file from the charts for each race without one, its past\n"
    "             races from the earlier races of the charts named\n"
    "  --rebuild  as --create, and make again the race files --create made that are\n"
    "             unchanged since (after older charts were added)\n"
    "  --dir DIR  the folder of the race files (default: the current directory)\n"
    "  --help     show this text\n";

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    // The separator depends on the text so far: "a" and "b" give "a, b", while an empty list gives
    // an empty string. Empty items at the front add no comma either.
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// One line per race, on standard error when the race file was left alone for a fault; false
// then.
bool report(const results::Chart& chart, const results::RaceFile& file) {
    using Kind = results::RaceOutcome::Kind;
    const results::RaceOutcome& outcome = file.outcome;
    char heading[64];
    // The track is printed with an explicit length, so it needs no terminating zero. A heading too
    // long for the 64 bytes is cut short by snprintf, not written past the end.
    std::snprintf(heading, sizeof heading,
                  "%.*s %04d-%02d-%02d race %d: ", util::STRLEN(chart.track), chart.track.data(),
                  chart.year, chart.month, chart.day, chart.races[file.race].number);
    std::string line = heading;
    const std::string path = util::escaped_for_message(outcome.file);
    // Set by three kinds: unreadable_file, no_horse_matched and write_failed. A race without a
    // file or without usable starters is reported but leaves the exit status alone.
    bool fault = false;
    switch (outcome.kind) {
        case Kind::no_race_file:
            line += "no race file " + path;
            break;
        case Kind::created:
        case Kind::rebuilt:
            // Both kinds share this text apart from one word, as in "created: 8 horses, 5 with
            // past races" or "rebuilt: 1 horse, 0 with past races".
            line += path + (outcome.kind == Kind::created ? " created: " : " rebuilt: ") +
                    std::to_string(outcome.horses) +
                    (outcome.horses == 1 ? " horse, " : " horses, ") +
                    std::to_string(outcome.with_past_races) + " with past races";
            if (!outcome.problems.empty()) line += "; " + joined(outcome.problems);
            break;
        case Kind::no_starters:
            line += "no starter a race file can hold, " + path + " not created";
            if (!outcome.problems.empty()) line += "; " + joined(outcome.problems);
            break;
        case Kind::unreadable_file:
            line += path + " unreadable, not changed";
            fault = true;
            break;
        case Kind::no_horse_matched:
            line = "dorb-results: " + line + "no horse of the chart in " + path + " (" +
                   std::to_string(outcome.horses) + " horses), not changed";
            fault = true;
            break;
        case Kind::write_failed:
            line += path + " could not be written, not changed";
            fault = true;
            break;
        case Kind::recorded:
            // A partial match is still a success: 7 of 8 horses matched is reported here and does
            // not change the exit status.
            line += path + ": " + std::to_string(outcome.matched) + " of " +
                    std::to_string(outcome.horses) + " horses matched";
            if (!outcome.did_not_start.empty())
                line += "; did not start: " + joined(outcome.did_not_start);
            if (!outcome.problems.empty()) line += "; " + joined(outcome.problems);
            break;
    }
    // Added to the line whatever the outcome, when the same race occurs more than once in the
    // charts.
    if (file.times > 1)
        line += "; the race is given " + std::to_string(file.times) + " times, the last one counts";
    line += '\n';
    std::fputs(line.c_str(), outcome.kind == Kind::no_horse_matched ? stderr : stdout);
    return !fault;
}

int run(int argc, char** argv) {
    // Empty: the race files are named as they stand, in the current directory.
    std::string directory;
    results::RunMode mode = results::RunMode::record;
    util::ToolOptions words(argc, argv);
    while (const char* option = words.next()) {
        if (std::strcmp(option, "--help") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
        }
        if (std::strcmp(option, "--create") == 0 || std::strcmp(option, "--rebuild") == 0) {
            // Both options begin with two dashes, so the character at index 2 is the first that
            // tells them apart: c for --create, r for --rebuild.
            const results::RunMode asked =
                option[2] == 'c' ? results::RunMode::create : results::RunMode::rebuild;
            // Keeps the stronger mode whichever order the options come in. This relies on the
            // RunMode enumerators ascending from record through create to rebuild, so a new one
            // must be placed with care.
            mode = std::max(mode, asked);
            continue;
        }
        const char* value = words.value();
        if (std::strcmp(option, "--dir") == 0 && value && value[0] != '\0') {
            directory = words.take_value();
            continue;
        }
        std::fprintf(stderr, "dorb-results: unknown option or missing value: %s\n",
                     util::escaped_for_message(option).c_str());
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }
    const int first = words.first_operand();
    if (first >= argc) {
        std::fputs(USAGE, stderr);
        return EXIT_USAGE;
    }
    const util::BatchFolder folder("dorb-results", directory);
    if (folder.refusal() != 0) return folder.refusal();
    int status = 0;
    std::vector<results::Chart> charts;
    // Each pass starts with a fresh Chart, because the one before may have been moved from. A
    // chart that cannot be read is not added, and reading goes on so that one run names every bad
    // file.
    for (int i = first; i < argc; ++i) {
        results::Chart chart;
        const results::ChartStatus read = results::read_chart_file(argv[i], chart);
        if (read == results::ChartStatus::ok) {
            charts.push_back(std::move(chart));
            continue;
        }
        std::fprintf(stderr, "dorb-results: %s: %s\n", util::escaped_for_message(argv[i]).c_str(),
                     results::describe(read));
        status = EXIT_FAILED;
    }
    // A race file made from charts takes its past races from all of them: with one missing,
    // the files would be made without its starts, and nothing is written.
    if (status != 0 && mode != results::RunMode::record) {
        std::fputs(
            "dorb-results: no race file written: every chart named must be read to make "
            "race files from them\n",
            stderr);
        // In record mode the run goes on instead: the charts that were read are still recorded,
        // and the status stays 1.
        return status;
    }
    std::vector<results::RaceFile> files = results::race_files(charts, directory);
    // Must come before the reports below, which read the outcomes from the same list. A false
    // return concerns the list of created files, so the races are still reported one by one after
    // the message.
    if (!results::write_race_files(charts, files, mode, directory)) {
        std::fprintf(stderr, "dorb-results: %s could not be written\n",
                     util::escaped_for_message(results::CREATED_FILES_LIST).c_str());
        status = EXIT_FAILED;
    }
    // Each entry is paired with its own chart through the index it holds; several entries can
    // share one chart.
    for (const results::RaceFile& file : files)
        if (!report(charts[file.chart], file)) status = EXIT_FAILED;
    if (mode != results::RunMode::record) {
        const results::CreatedTotals totals = results::created_totals(files);
        // The casts make the two counts match %lld whatever integer type the totals use.
        std::printf(
            "%d race%s made from the charts, %lld starters, %lld with at least one past "
            "race\n",
            totals.races, totals.races == 1 ? "" : "s", static_cast<long long>(totals.starters),
            static_cast<long long>(totals.with_past_races));
    }
    // Report lines may still sit in the buffer, so a full disk or closed pipe can show up only
    // here; without this check the run could end with status 0 and its output lost.
    if (std::fflush(stdout) != 0) status = EXIT_FAILED;
    return status;
}

}  // namespace

// Catching here lets run() unwind first, so its folder object and its lists are destroyed before
// the message is printed. Exceptions other than bad_alloc are not caught.
int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("dorb-results: out of memory\n", stderr);
        return EXIT_FAILED;
    }
}
