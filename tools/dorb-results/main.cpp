// dorb-results: records the official results of result charts in the matching race files.

#include <cstdio>
#include <cstring>
#include <string>

#include "results/chart.h"
#include "results/race_results.h"
#include "util/batch_folder.h"
#include "util/message_text.h"
#include "util/text_utils.h"
#include "util/tool_options.h"

namespace {

using namespace dorb;

constexpr int EXIT_CHART_FAILED = 1;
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

// One line per race; false when its race file could not be read or written.
bool report(const results::Chart& chart, const results::ChartRace& race,
            const results::RaceOutcome& outcome) {
    using Kind = results::RaceOutcome::Kind;
    const int track_length = util::STRLEN(chart.track);
    std::printf("%.*s %04d-%02d-%02d race %d: ", track_length, chart.track.data(), chart.year,
                chart.month, chart.day, race.number);
    const std::string file = util::escaped_for_message(outcome.file);
    switch (outcome.kind) {
        case Kind::no_race_file:
            std::printf("no race file %s\n", file.c_str());
            return true;
        case Kind::unreadable_file:
            std::printf("%s unreadable, not changed\n", file.c_str());
            return false;
        case Kind::write_failed:
            std::printf("%s could not be written, not changed\n", file.c_str());
            return false;
        case Kind::recorded:
            break;
    }
    std::printf("%s: %d of %d horses matched", file.c_str(), outcome.matched, outcome.horses);
    if (!outcome.did_not_start.empty())
        std::printf("; did not start: %s", joined(outcome.did_not_start).c_str());
    if (!outcome.problems.empty()) std::printf("; %s", joined(outcome.problems).c_str());
    std::printf("\n");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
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
    static results::Chart chart;
    for (int i = first; i < argc; ++i) {
        const results::ChartStatus read = results::read_chart_file(argv[i], chart);
        if (read != results::ChartStatus::ok) {
            std::fprintf(stderr, "dorb-results: %s: %s\n",
                         util::escaped_for_message(argv[i]).c_str(), results::describe(read));
            status = EXIT_CHART_FAILED;
            continue;
        }
        for (const results::ChartRace& race : chart.races)
            if (!report(chart, race, results::record_race(chart, race, directory)))
                status = EXIT_CHART_FAILED;
    }
    if (std::fflush(stdout) != 0) status = EXIT_CHART_FAILED;
    return status;
}
