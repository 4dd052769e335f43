// dorb-results: records the official results of result charts in the matching race files.

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <vector>

#include "results/chart.h"
#include "results/race_results.h"
#include "util/batch_folder.h"
#include "util/file_units.h"
#include "util/message_text.h"
#include "util/text_utils.h"
#include "util/tool_options.h"

namespace {

using namespace dorb;

constexpr int EXIT_FAILED = 1;
constexpr int EXIT_USAGE = 2;

constexpr const char* USAGE =
    "usage: dorb-results [--dir DIR] CHARTFILE...\n"
    "Writes the results of each race of the result charts into its race file.\n"
    "  --dir DIR  the folder of the race files (default: the current directory)\n"
    "  --help     show this text\n";

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

// A race file of the run, written once with the last chart race that names it.
struct RaceFile {
    std::string path;
    std::size_t chart = 0;  // the last chart race for it
    std::size_t race = 0;
    int32_t times = 0;  // how often the charts give the race
    results::RaceOutcome outcome;
};

// Each race file once, in the order the charts first name it.
std::vector<RaceFile> race_files(const std::vector<results::Chart>& charts,
                                 const std::string& directory) {
    std::vector<RaceFile> files;
    std::unordered_map<std::string, std::size_t> index;
    for (std::size_t c = 0; c < charts.size(); ++c) {
        for (std::size_t r = 0; r < charts[c].races.size(); ++r) {
            std::string path = results::race_file_path(charts[c], charts[c].races[r], directory);
            const auto [found, added] = index.try_emplace(path, files.size());
            if (added) files.emplace_back().path = std::move(path);
            RaceFile& file = files[found->second];
            file.chart = c;
            file.race = r;
            ++file.times;
        }
    }
    return files;
}

// One line per race, on standard error when the race file was left alone for a fault; false
// then.
bool report(const results::Chart& chart, const RaceFile& file) {
    using Kind = results::RaceOutcome::Kind;
    const results::RaceOutcome& outcome = file.outcome;
    char heading[64];
    std::snprintf(heading, sizeof heading,
                  "%.*s %04d-%02d-%02d race %d: ", util::STRLEN(chart.track), chart.track.data(),
                  chart.year, chart.month, chart.day, chart.races[file.race].number);
    std::string line = heading;
    const std::string path = util::escaped_for_message(outcome.file);
    bool fault = false;
    switch (outcome.kind) {
        case Kind::no_race_file:
            line += "no race file " + path;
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
            line += path + ": " + std::to_string(outcome.matched) + " of " +
                    std::to_string(outcome.horses) + " horses matched";
            if (!outcome.did_not_start.empty())
                line += "; did not start: " + joined(outcome.did_not_start);
            if (!outcome.problems.empty()) line += "; " + joined(outcome.problems);
            break;
    }
    if (file.times > 1)
        line += "; the race is given " + std::to_string(file.times) + " times, the last one counts";
    line += '\n';
    std::fputs(line.c_str(), outcome.kind == Kind::no_horse_matched ? stderr : stdout);
    return !fault;
}

constexpr std::size_t NOT_IN_BATCH = static_cast<std::size_t>(-1);

int run(int argc, char** argv) {
    // Empty: the race files are named as they stand, in the current directory.
    std::string directory;
    util::ToolOptions words(argc, argv);
    while (const char* option = words.next()) {
        if (std::strcmp(option, "--help") == 0) {
            std::fputs(USAGE, stdout);
            return 0;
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
    // The race files are committed together: the disk is waited for once per run.
    std::vector<RaceFile> files = race_files(charts, directory);
    std::vector<std::size_t> batch_index;
    util::ReplaceBatch batch;
    for (RaceFile& file : files) {
        const std::size_t before = batch.size();
        file.outcome = results::record_race(charts[file.chart].races[file.race], file.path);
        batch_index.push_back(batch.size() > before ? before : NOT_IN_BATCH);
    }
    batch.commit();
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (batch_index[i] != NOT_IN_BATCH && !batch.committed(batch_index[i]))
            files[i].outcome.kind = results::RaceOutcome::Kind::write_failed;
        if (!report(charts[files[i].chart], files[i])) status = EXIT_FAILED;
    }
    if (std::fflush(stdout) != 0) status = EXIT_FAILED;
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        return run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::fputs("dorb-results: out of memory\n", stderr);
        return EXIT_FAILED;
    }
}
