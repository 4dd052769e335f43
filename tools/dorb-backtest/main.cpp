// dorb-backtest: predicts every saved race that holds results afresh, as dorb-predict would,
// and reports how the top three picks did: hit rates and the return on $2 bets.

#include <cstdio>
#include <cstring>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "backtest/backtest.h"
#include "backtest/csv_rows.h"
#include "backtest/fit_run.h"
#include "backtest/race_files.h"
#include "backtest/report.h"
#include "card/race_file.h"
#include "card/track_file.h"
#include "card/track_list_for_run.h"
#include "util/file_units.h"
#include "util/message_text.h"
#include "util/tool_options.h"

namespace {

using namespace dorb;

// A race file or a folder could not be read, a race's results are impossible, or memory ran
// out; the report is written all the same, save when memory ran out.
constexpr int EXIT_FILE_FAILED = 1;
// A wrong command line, no track reference file, or a CSV file that cannot be written.
constexpr int EXIT_CANNOT_START = 2;

constexpr const char* USAGE =
    "usage: dorb-backtest [--by track|class|distance|field] [--csv FILE] [--track FILE] PATH...\n"
    "       dorb-backtest --fit [--track FILE] PATH...\n"
    "Predicts each race file with results (or each one in the folders named) and reports how\n"
    "the picks did.\n"
    "  --by FIELD    also split the top pick's figures by track, class, distance or field size\n"
    "  --csv FILE    write one row per race to FILE\n"
    "  --fit         fit the odds line on the races instead and write it to DORB.odds\n"
    "  --track FILE  the track reference file (default: DORB.trk in the current directory)\n"
    "  --help        show this text\n";

struct Options {
    backtest::Split split = backtest::Split::none;
    const char* csv = nullptr;
    bool fit = false;
    std::vector<std::string> paths;
};

// 0 to go on, -1 after the help, else the exit status.
int parse(int argc, char** argv, Options& options) {
    util::ToolOptions words(argc, argv);
    while (const char* option = words.next()) {
        if (std::strcmp(option, "--help") == 0) {
            std::fputs(USAGE, stdout);
            return -1;
        }
        if (std::strcmp(option, "--fit") == 0) {
            options.fit = true;
            continue;
        }
        const char* value = words.value();
        if (std::strcmp(option, "--by") == 0) {
            if (value && backtest::split_named(words.take_value(), options.split)) continue;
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
    if (options.fit && (options.csv || options.split != backtest::Split::none)) {
        std::fputs("dorb-backtest: --fit takes neither --by nor --csv\n", stderr);
        return EXIT_CANNOT_START;
    }
    if (!options.paths.empty()) return 0;
    std::fputs(USAGE, stderr);
    return EXIT_CANNOT_START;
}

void complain(const std::string& file, std::string_view problem) {
    std::fprintf(stderr, "dorb-backtest: %s: %.*s\n", util::escaped_for_message(file).c_str(),
                 static_cast<int>(problem.size()), problem.data());
}

// The owner of the CSV file: closed, and checked, when the run ends.
class CsvFile {
  public:
    explicit CsvFile(const char* name) : file_(name ? std::fopen(name, "w") : nullptr) {}
    ~CsvFile() {
        if (file_) std::fclose(file_);
    }
    CsvFile(const CsvFile&) = delete;
    CsvFile& operator=(const CsvFile&) = delete;
    bool open() const { return file_ != nullptr; }
    void write(const std::string& text) {
        if (file_ && std::fputs(text.c_str(), file_) == EOF) failed_ = true;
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
    CsvFile csv(options.csv);
    if (options.csv && !csv.open()) {
        complain(options.csv, "cannot write");
        return EXIT_CANNOT_START;
    }
    csv.write(backtest::csv_header());

    std::vector<std::string> files;
    std::vector<backtest::PassedOver> passed_over;
    backtest::collect_race_files(options.paths, files, passed_over);
    static backtest::Backtest run;
    run.split = options.split;
    for (const backtest::PassedOver& path : passed_over) {
        complain(path.path, path.problem);
        ++run.unreadable;
    }

    static backtest::RaceOutcome race;
    for (const std::string& file : files) {
        switch (run.add_file(file, race)) {
            case backtest::FileStatus::counted:
                csv.write(backtest::csv_row(race));
                break;
            case backtest::FileStatus::cannot_open:
                complain(file, "cannot open");
                break;
            case backtest::FileStatus::unreadable:
                std::fprintf(stderr, "dorb-backtest: %s: unreadable record at line %d\n",
                             util::escaped_for_message(file).c_str(),
                             static_cast<int>(card::last_record_line()));
                break;
            case backtest::FileStatus::impossible:
                complain(file, "impossible results, left out: " + race.fault);
                break;
            case backtest::FileStatus::no_results:
            case backtest::FileStatus::not_rated:
                break;
        }
    }
    util::close_all_files();
    std::fputs(backtest::format_report(run).c_str(), stdout);
    bool failed = run.unreadable > 0 || run.impossible > 0;
    if (!csv.close()) {
        complain(options.csv, "cannot write");
        failed = true;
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
